// Any drop file of one board type (QUIZ_BBS_TYPE, read from QUIZ_DROP_FILE):
// its reader fills the session from it, and the status line shows the
// caller's name and time as read.
#include <cstdint>

#include "door/dropfile.h"
#include "door/session.h"
#include "door/status_line.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDoorStart(false);
  FuzzWriteFile(QUIZ_DROP_FILE, data, size);
  DoorSession.BbsType = static_cast<BbsType>(QUIZ_BBS_TYPE);
  FuzzRun([] {
    ReadDropFile(false);
    StatusRefresh();
  });
  return 0;
}
