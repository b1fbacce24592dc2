// The game's side of the topic file: whether it is there and holds topics,
// the list of names offered to the caller, and the chosen topic with the
// caller's progress in it.
#include "game/topics.h"

#include <algorithm>
#include <cstring>

#include "files/record_file.h"
#include "common/topic_record.h"
#include "door/console.h"
#include "game/leaving.h"
#include "game/records.h"
#include "game/screens.h"
#include "game/state.h"

namespace {

constexpr uint8_t kUnanswered = 0xFF;

// The list and the answered map hold kMaxTopics rows, so records past them
// are never listed or loaded.
int ListedTopics() { return std::clamp<int>(Game.TopicCount, 0, kMaxTopics); }

}  // namespace

int QuestionsInUse(const Topic& topic) {
  // The signed reading turns a count byte of 200 into -56, which the clamp makes 0, while 125 is
  // cut to the maximum.
  const int count = static_cast<int8_t>(TopicQuestionCount(topic));
  return std::clamp(count, 0, TopicLayout::MaxQuestions);
}

TopicFileStatus CheckTopicFile() {
  if (!RecordFileExists(kTopicFileName)) return TopicFileStatus::Missing;
  // TopicCount is stored even when it is 0, but a missing file leaves the earlier count in place.
  Game.TopicCount = static_cast<int16_t>(RecordCount(kTopicFileName, TopicLayout::RecordSize));
  return Game.TopicCount > 0 ? TopicFileStatus::Ready : TopicFileStatus::Empty;
}

void TopicFileError(TopicFileStatus status) {
  // One lambda draws the screen and is also handed to ReadScreenKey, so a redraw during the wait
  // shows the same text.
  const auto draw = [status] {
    ShowMessageScreen("An Error Has Occured While Reading", "  The Trivia File.  Notify Sysop ",
                      status == TopicFileStatus::Missing ? "   That QUIZALMA.TOP Is Missing. "
                                                         : " QUIZALMA.TOP Contains No Topics. ");
  };
  draw();
  ReadScreenKey(draw);
  LeaveGame();
}

void BuildTopicList() {
  {
    RecordFile file;
    RecordFileOpenForReading(file, kTopicFileName, TopicLayout::RecordSize);
    Game.TopicCount = static_cast<int16_t>(RecordFileCount(file));
    for (TopicChoiceEntry& entry : Game.TopicChoice) entry = TopicChoiceEntry{};
    for (int i = 0; i < ListedTopics(); ++i) {
      RecordFileRead(file, i, Game.CurrentTopic->bytes);
      Game.TopicChoice[i] = TopicChoiceEntry{TopicName(*Game.CurrentTopic), static_cast<int16_t>(i)};
    }
  }
  if (Game.TopicCount <= 0) TopicFileError(TopicFileStatus::Empty);
}

bool LoadTopic(int index) {
  if (index < 0 || index >= kMaxTopics) return false;
  {
    RecordFile file;
    RecordFileOpenForReading(file, kTopicFileName, TopicLayout::RecordSize);
    if (index >= RecordFileCount(file)) return false;
    RecordFileRead(file, index, Game.CurrentTopic->bytes);
  }
  Game.TopicIndex = static_cast<int16_t>(index);
  std::memcpy(Game.TopicProgress, AnsweredMapRow(Game.CurrentPlayer, index),
              sizeof Game.TopicProgress);
  int remaining = 0;
  for (int q = 0; q < QuestionsInUse(*Game.CurrentTopic); ++q)
    if (Game.TopicProgress[q] == kUnanswered) ++remaining;
  Game.RemainingInTopic = static_cast<int16_t>(Game.RemainingInTopic + remaining);
  return remaining > 0;
}
