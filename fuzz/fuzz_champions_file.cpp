// Any champions file: the daily champions screen, the score card's high
// scores, the bulletins, the champion update of a save and the month change.
#include <cstdint>

#include "fuzz/harness.h"
#include "game/champions.h"
#include "game/data_files.h"
#include "pc/keyboard.h"
#include "tests/doubles/scripted_keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDoorStart(false);
  FuzzGameStart();
  FuzzWriteDataFiles();
  FuzzWriteFile(kChampionsFileName, data, size);
  FuzzRun([] {
    KeyboardTestType("xxxx");
    ShowDailyChampions();
  });
  FuzzRunReadersOfTheMonth("yyyy");
  return 0;
}
