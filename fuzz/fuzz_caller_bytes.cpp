// Any bytes from the caller, from the game menu on: every screen, prompt,
// question wait, typed answer and the sysop keys' screens read them through
// the door console; the caller hangs up when they are used up.
#include <cstdint>
#include <string_view>

#include "fuzz/harness.h"
#include "game/menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDoorStart(true);
  FuzzGameStart();
  FuzzWriteDataFiles();
  FuzzWriteTopicFile();
  FuzzCallerTypes(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzRun(GameMenu);
  return 0;
}
