// The door's one way out: every end goes through the program's exit chain.
#include "door/exits.h"

#include "door/local_output.h"
#include "door/session.h"
#include "pc/clock.h"
#include "pc/dos_files.h"
#include "pc/program.h"

void DoorEnd(int exitCode) { PcHalt(exitCode); }

void DoorReturnToBbs() {
  DoorDeleteLockFile();
  PcHalt(0);
}

void DoorCarrierLost() {
  LocalWriteLn();
  LocalWriteLn("Carrier Dropped, returning to BBS.");
  DoorReturnToBbs();
}

void DoorFatalError(std::string_view message) {
  LocalWrite("\a\aERROR: ");
  LocalWriteLn(message);
  LocalWrite("\a\a");
  ClockDelay(2000);
  PcHalt(0);
}

bool DoorLockFileExists() { return DosFileExists(kLockFileName); }

void DoorDeleteLockFile() {
  // Should the file resist deletion the door ends all the same.
  if (DoorLockFileExists()) DosErase(kLockFileName);
}
