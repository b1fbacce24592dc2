#pragma once
// Every way the door ends. Each runs the exit handler chain (the door's own
// handler closes the line and puts the screen back), then ends the program.
#include <string_view>

// Every end is an event of the sysop's log (pc/event_log.h).
// The normal end of the door chosen by the game: the door exit handler runs,
// then the program ends with the code.
[[noreturn]] void DoorEnd(int exitCode);
// The caller's carrier is gone: local message, lock file removed, exit code 0.
[[noreturn]] void DoorCarrierLost();
// A fatal door error: two bells, "ERROR: " and the message, a line end, two
// bells and 2 s pause on the local screen, then exit code 0.
// The detail (where a file was looked for, the value refused) goes to the
// sysop's log, or after the message to the board's log without one.
[[noreturn]] void DoorFatalError(std::string_view message, std::string_view detail = {});
// The tail of every end of a call the door itself decides (carrier lost,
// time over, eject): the lock file removed, back to the BBS with code 0.
[[noreturn]] void DoorReturnToBbs();

// Deletes the game's lock file "QUIZALMA." when it exists.
void DoorDeleteLockFile();
bool DoorLockFileExists();
