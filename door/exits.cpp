// The door's one way out: every end goes through the program's exit chain.
#include "door/exits.h"

#include <string>

#include "door/local_output.h"
#include "door/session.h"
#include "pc/clock.h"
#include "pc/dos_files.h"
#include "pc/event_log.h"
#include "pc/program.h"

void DoorEnd(int exitCode) {
  EventLogWrite("end: quit");
  PcHalt(exitCode);
}

void DoorReturnToBbs() {
  DoorDeleteLockFile();
  PcHalt(0);
}

void DoorCarrierLost() {
  LocalWriteLn();
  LocalWriteLn("Carrier Dropped, returning to BBS.");
  EventLogWrite("end: carrier lost");
  DoorReturnToBbs();
}

void DoorFatalError(std::string_view message, std::string_view detail) {
  LocalWrite("\a\aERROR: ");
  LocalWriteLn(message);
  const std::string event = "end: ERROR: " + std::string(message);
  if (detail.empty()) {
    EventLogWrite(event);
  } else {
    EventLogDetail(event, detail);
  }
  LocalWrite("\a\a");
  ClockDelay(2000);
  PcHalt(0);
}

bool DoorLockFileExists() { return DosFileExists(kLockFileName); }

void DoorDeleteLockFile() {
  // Should the file resist deletion the door ends all the same.
  if (DoorLockFileExists()) DosErase(kLockFileName);
}
