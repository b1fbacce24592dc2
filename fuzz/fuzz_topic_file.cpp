// Any topic file: the game checks it, lists its topics, loads each listed
// topic and plays questions from the first, never reading or writing outside
// a record whatever the question counts, kinds and string lengths say.
#include <cstdint>

#include "common/topic_record.h"
#include "fuzz/harness.h"
#include "game/play.h"
#include "game/state.h"
#include "game/topics.h"
#include "pc/keyboard.h"
#include "tests/doubles/scripted_keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDoorStart(false);
  FuzzGameStart();
  FuzzWriteDataFiles();
  FuzzWriteFile(kTopicFileName, data, size);
  KeyboardTestType("x");
  FuzzRun([] {
    if (CheckTopicFile() != TopicFileStatus::Ready) return;
    BuildTopicList();
    for (int t = Game.TopicCount < 40 ? Game.TopicCount - 1 : 39; t >= 0; --t) LoadTopic(t);
  });
  FuzzRun([] {
    if (CheckTopicFile() != TopicFileStatus::Ready || !LoadTopic(0)) return;
    KeyboardTestType("bTparis\rAFx\rcT\r");
    PlayQuestions();
  });
  return 0;
}
