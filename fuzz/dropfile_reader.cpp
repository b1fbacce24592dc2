// Any drop file of one board type (QUIZ_BBS_TYPE): its reader turns the
// contents into fields, they fill the session, and the status line shows the
// caller's name and time as read.
#include <cstdint>
#include <string_view>

#include "door/dropfile.h"
#include "door/session.h"
#include "door/status_line.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDoorStart(false);
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  FuzzRun([contents] {
    DropFileFillSession(DropFileRead(static_cast<BbsType>(QUIZ_BBS_TYPE), contents, {DoorSession.ComPort, false}));
    StatusRefresh();
  });
  return 0;
}
