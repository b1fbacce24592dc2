// Any player file: finding the caller, the ranking of the score card and the
// bulletins, saving the caller, and the month change that names last month's
// winner from it.
#include <cstdint>

#include "fuzz/harness.h"
#include "game/bulletins.h"
#include "game/admission.h"
#include "game/champions.h"
#include "game/data_files.h"
#include "game/records.h"
#include "game/rollover.h"
#include "game/standings.h"
#include "pc/keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDoorStart(false);
  FuzzGameStart();
  FuzzWriteDataFiles();
  FuzzWriteFile(kPlayerFileName, data, size);
  FuzzRun([] {
    KeyboardTestType("yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy");
    ShowScoreCard();
  });
  FuzzRun(WriteBulletins);
  FuzzRun([] {
    KeyboardTestType("xxxx");
    AdmitPlayer();
    SaveProgress();
  });
  FuzzRun([] {
    MonthLogRecord november{};
    SetLogMonthName(november, "November");
    SetLogLastDay(november, 30);
    FuzzWriteFile(kMonthLogFileName, november.bytes, sizeof november.bytes);
    PrepareDataFiles();
    MonthlyCheck();
  });
  return 0;
}
