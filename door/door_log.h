#pragma once
// The door's events in the sysop's log (pc/event_log.h): the start of the
// call, and what the game reports (topic chosen, day finished, its own
// start-up failures). The ends are logged by door/exits.h.
#include <string>
#include <string_view>

// After the drop file is read and the line opened: who is calling, on which
// node, and "start: BBS type DOORSYS, line COM1 stdio".
void DoorLogStart();
void DoorLogEvent(std::string_view event);
// A start-up failure whose message is already on the local screen: logged
// as the end of the door, the detail with it, or after the message on the
// board's log when there is no log.
void DoorLogFailure(std::string_view message, std::string_view detail);
// Where a file of the door's was looked for, for such a detail.
std::string DoorWhereLooked(std::string_view fileName);
