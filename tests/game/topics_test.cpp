// The topic file from the game's side: its check, the list of names and the
// loading of a topic with the caller's progress in it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/topics.h"
#include "pc/keyboard.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/game/key_waits.h"
#include "tests/game/topic_fixture.h"
#include "tests/support/scenario.h"

namespace {

// Checks how the game reads QUIZALMA.TOP, from the status check through the topic list to a loaded
// topic. Each test writes its own file into the fixture's scratch directory, calls the function
// under test and reads the outcome from the global Game state. Progress is set up by writing into
// the player's answered map before LoadTopic, which copies the matching row and works out how many
// questions remain. Paths that end the program run inside ProgramEndCode.
class Topics : public ::testing::Test {
 protected:
  PlayFixture game;
};

// The three states follow one another in the same directory, each write replacing the file before
// it. The count is already 3 after the last check, with no list built.
TEST_F(Topics, CheckTellsMissingEmptyAndReady) {
  EXPECT_EQ(CheckTopicFile(), TopicFileStatus::Missing);
  WriteFile("QUIZALMA.TOP", "");
  EXPECT_EQ(CheckTopicFile(), TopicFileStatus::Empty);
  WriteTopics(NumberedTopics(3));
  EXPECT_EQ(CheckTopicFile(), TopicFileStatus::Ready);
  EXPECT_EQ(Game.TopicCount, 3);
}

struct ErrorCase {
  TopicFileStatus status;
  const char* thirdLine;
};

class TopicFileErrorScreen : public Topics, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TopicFileErrorScreen, ShowsItsLinesWaitsForAKeyAndEndsWithZero) {
  std::string rows[3];
  // The message rows are copied while the program waits for its key, because the exit screen has
  // been drawn by the time ProgramEndCode returns.
  WhenWaiting({[&] {
    for (int i = 0; i < 3; ++i) rows[i] = LocalRow(10 + i);
    KeyboardTestType("x");
  }});
  EXPECT_EQ(ProgramEndCode([] { TopicFileError(GetParam().status); }), 0);
  EXPECT_EQ(rows[0], std::string(23, ' ') + "An Error Has Occured While Reading");
  EXPECT_EQ(rows[1], std::string(23, ' ') + "  The Trivia File.  Notify Sysop");
  EXPECT_EQ(rows[2], std::string(23, ' ') + GetParam().thirdLine);
  EXPECT_EQ(LocalRow(3), "Returning To Test Point BBS...");
}

INSTANTIATE_TEST_SUITE_P(
    Both, TopicFileErrorScreen,
    ::testing::Values(ErrorCase{TopicFileStatus::Missing, "   That QUIZALMA.TOP Is Missing."},
                      ErrorCase{TopicFileStatus::Empty, " QUIZALMA.TOP Contains No Topics."}));

TEST_F(Topics, AnEmptyFileListsNothingAndEndsTheVisit) {
  WriteFile("QUIZALMA.TOP", "");
  // Queued in advance for the error screen, which waits for a key before the program ends.
  KeyboardTestType("x");
  EXPECT_EQ(ProgramEndCode(BuildTopicList), 0);
  EXPECT_EQ(LocalRow(3), "Returning To Test Point BBS...");
}

// TopicCount keeps the number of records in the file, 45, although the list itself stops at forty.
// Code that walks TopicChoice must therefore use kMaxTopics as a limit as well.
TEST_F(Topics, TheListHoldsEachRecordInFileOrderAndNoMoreThanForty) {
  WriteTopics(NumberedTopics(45));
  BuildTopicList();
  EXPECT_EQ(Game.TopicCount, 45);
  for (int i = 0; i < kMaxTopics; ++i) {
    EXPECT_EQ(Game.TopicChoice[i].name, "Topic " + std::to_string(i));
    EXPECT_EQ(Game.TopicChoice[i].record, i);
  }
}

TEST_F(Topics, ARecordPastTheFortiethOrTheEndIsNeverLoaded) {
  WriteTopics(NumberedTopics(45));
  BuildTopicList();
  ASSERT_TRUE(LoadTopic(2));
  EXPECT_FALSE(LoadTopic(40));
  EXPECT_FALSE(LoadTopic(-1));
  // The file shrinks while the list built from 45 topics stays in place, so index 3 is refused by
  // the file's real end. The refused loads must leave topic 2 selected and in memory.
  WriteTopics(NumberedTopics(3));
  EXPECT_FALSE(LoadTopic(3));
  EXPECT_EQ(Game.TopicIndex, 2);
  EXPECT_EQ(TopicName(*Game.CurrentTopic), "Topic 2");
}

TEST_F(Topics, LoadingTakesTheProgressRowAndCountsWhatIsLeft) {
  WriteTopics(NumberedTopics(5, 6));
  uint8_t* row = AnsweredMapRow(game.Player(), 3);
  row[1] = 1;
  row[4] = 4;
  // Cleared first so that the count checked below can only come from this load.
  Game.RemainingInTopic = 0;
  ASSERT_TRUE(LoadTopic(3));
  EXPECT_EQ(Game.TopicIndex, 3);
  EXPECT_EQ(TopicName(*Game.CurrentTopic), "Topic 3");
  // Each topic has a row of 120 bytes in the player record, so row 3 starts at byte 3 * 120 = 360.
  EXPECT_EQ(std::memcmp(Game.TopicProgress, game.Player().bytes + 360, 120), 0);
  // Six questions in use, two answered; the flags behind them do not count.
  EXPECT_EQ(Game.RemainingInTopic, 4);
}

TEST_F(Topics, ACompletedTopicReportsNothingLeft) {
  WriteTopics(NumberedTopics(2, 3));
  BuildTopicList();
  uint8_t* row = AnsweredMapRow(game.Player(), 1);
  for (int q = 0; q < 3; ++q) row[q] = static_cast<uint8_t>(q);
  Game.RemainingInTopic = 0;
  // False here means nothing is left to play, not that the load was refused: the index still moves
  // to topic 1, unlike with an index out of range.
  EXPECT_FALSE(LoadTopic(1));
  EXPECT_EQ(Game.RemainingInTopic, 0);
  EXPECT_EQ(Game.TopicIndex, 1);
}

struct CountCase {
  uint8_t countByte;
  int remaining;
};

class QuestionCountByte : public Topics, public ::testing::WithParamInterface<CountCase> {};

// The count byte is read signed and kept within 0-120.
TEST_P(QuestionCountByte, IsReadSignedWithinTheRecord) {
  // The topic really holds one question, so the results below follow the count byte and not the
  // number of questions added.
  Topic topic = MakeTopic("Odd", {TrueFalse("Q", 'T')});
  SetTopicQuestionCount(topic, GetParam().countByte);
  WriteTopics({topic});
  BuildTopicList();
  Game.RemainingInTopic = 0;
  EXPECT_EQ(LoadTopic(0), GetParam().remaining > 0);
  EXPECT_EQ(Game.RemainingInTopic, GetParam().remaining);
  EXPECT_EQ(QuestionsInUse(*Game.CurrentTopic), GetParam().remaining);
}

// 125 is lowered to 120. As signed bytes, 200 is 200 - 256 = -56 and 255 is -1, and both are
// raised to 0, which makes LoadTopic return false.
INSTANTIATE_TEST_SUITE_P(Counts, QuestionCountByte,
                         ::testing::Values(CountCase{0, 0}, CountCase{7, 7}, CountCase{120, 120},
                                           CountCase{125, 120}, CountCase{200, 0},
                                           CountCase{255, 0}));

}  // namespace
