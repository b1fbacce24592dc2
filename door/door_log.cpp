/*
 * Words the door's events for the sysop's log from the session record, which must therefore be
 * filled in before the start is logged.
 */
#include "door/door_log.h"

#include "door/config.h"
#include "door/session.h"
#include "pc/dos_files.h"
#include "pc/event_log.h"
#include "pc/line_endpoint.h"

void DoorLogStart() {
  EventLogSetWho(DoorSession.NodeNumber,
                 DoorSession.UserFirstName.str() + " " + DoorSession.UserLastName.str());
  // Stays "local" without a caller's line; otherwise the port's description replaces it, with the
  // FOSSIL note added behind.
  std::string line = "local";
  if (!DoorSession.LocalMode) {
    line = LineDescription(DoorSession.ComPort);
    if (DoorSession.UseFossil) line += " through the FOSSIL driver";
  }
  EventLogWrite("start: BBS type " + BbsTypeKeyword(DoorSession.BbsType) + ", line " + line);
}

void DoorLogEvent(std::string_view event) { EventLogWrite(event); }

void DoorLogFailure(std::string_view message, std::string_view detail) {
  EventLogDetail("end: " + std::string(message), detail);
}

std::string DoorWhereLooked(std::string_view fileName) { return DosWhereLooked(fileName); }
