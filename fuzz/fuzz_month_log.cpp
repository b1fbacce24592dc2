// Any month log: the start-up's file preparation and month check, which
// either count the day or run the month change.
#include <cstdint>

#include "fuzz/harness.h"
#include "game/data_files.h"
#include "game/rollover.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDoorStart(false);
  FuzzGameStart();
  FuzzWriteDataFiles();
  FuzzWriteFile(kMonthLogFileName, data, size);
  FuzzRun([] {
    if (!PrepareDataFiles()) MonthlyCheck();
  });
  return 0;
}
