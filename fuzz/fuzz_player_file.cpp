// Any player file: finding the caller, the ranking of the score card and the
// bulletins, saving the caller, and the month change that names last month's
// winner from it.
#include <cstdint>

#include "fuzz/harness.h"
#include "game/data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDoorStart(false);
  FuzzGameStart();
  FuzzWriteDataFiles();
  FuzzWriteFile(kPlayerFileName, data, size);
  FuzzRunReadersOfTheMonth("yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy");
  return 0;
}
