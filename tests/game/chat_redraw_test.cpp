// The sysop's chat at every game screen that waits for a key (the topic list
// aside): a real F2, the caller typing, Esc; afterwards the screen is whole
// again on both sides, the wait goes on, the next key acts, and a second F2
// opens a second chat.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "door/session.h"
#include "game/admission.h"
#include "game/calendar.h"
#include "game/champions.h"
#include "game/help.h"
#include "game/menu.h"
#include "game/play.h"
#include "game/standings.h"
#include "game/topic_select.h"
#include "game/topics.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/game/key_waits.h"
#include "tests/game/player_files.h"
#include "tests/game/topic_fixture.h"
#include "tests/support/caller_screen.h"
#include "tests/support/scenario.h"

namespace {

using Steps = std::vector<std::function<void()>>;

const std::string kChatBanner = " The SYSOP wants to chat with you.       [ESC] to exit.";

// Rows 1-24, characters and attributes (row 25 is the status line).
std::string ScreenAbove25() {
  return std::string(reinterpret_cast<const char*>(TextScreen.video), 24 * kScreenColumns * 2);
}

struct Snapshot {
  std::string cells;
  int column = 0, row = 0;
};

Snapshot TakeSnapshot() { return {ScreenAbove25(), LocalCursorColumn(), LocalCursorRow()}; }

// The caller's terminal, fed with everything the door sent so far.
CallerScreen* caller = nullptr;

void ExpectScreenAsBefore(const Snapshot& before, const char* when) {
  SCOPED_TRACE(when);
  EXPECT_FALSE(DoorSession.ChatOccurred);
  EXPECT_FALSE(KeyboardKeyPressed());
  // Every character, the colours of the visible ones and the background of
  // the blank ones (the foreground of a blank shows nowhere).
  const Snapshot now = TakeSnapshot();
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const size_t at = (size_t(row - 1) * kScreenColumns + size_t(column - 1)) * 2;
      const uint8_t ch = uint8_t(now.cells[at]), attr = uint8_t(now.cells[at + 1]);
      const uint8_t wasCh = uint8_t(before.cells[at]), wasAttr = uint8_t(before.cells[at + 1]);
      EXPECT_EQ(ch, wasCh) << column << "," << row << ": " << LocalRow(row);
      if (ch == ' ')
        EXPECT_EQ(attr >> 4, wasAttr >> 4) << column << "," << row;
      else
        EXPECT_EQ(attr, wasAttr) << column << "," << row;
    }
  }
  EXPECT_EQ(now.column, before.column);
  EXPECT_EQ(now.row, before.row);
  caller->Feed(RemoteSent());
  EXPECT_EQ(CompareWithLocal(*caller), "");
}

void ExpectChatOpen() {
  EXPECT_EQ(LocalRow(19), kChatBanner);
  EXPECT_TRUE(DoorSession.ChatOccurred);
}

// At the wait the game is in: a chat with typing from both sides, the
// screen checked, a second chat, the screen checked, then the key.
Steps ChatThen(const std::string& key) {
  auto before = std::make_shared<Snapshot>();
  return {[before] {
            *before = TakeSnapshot();
            caller->Feed(RemoteSent());
            KeyboardTestTypeExtended(Scan::F2);
          },
          [] {
            ExpectChatOpen();
            CallerTypes("hello");
          },
          [] { KeyboardTestType("ok\r\x1b"); },
          [before] {
            ExpectScreenAsBefore(*before, "after the first chat");
            KeyboardTestTypeExtended(Scan::F2);
          },
          [] {
            ExpectChatOpen();
            CallerTypes("\x1b");
          },
          [before, key] {
            ExpectScreenAsBefore(*before, "after the second chat");
            KeyboardTestType(key);
          }};
}

Steps Then(Steps steps, const Steps& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

class ChatAtAWait : public ::testing::Test {
 protected:
  void SetUp() override {
    caller = &caller_;
    DoorSession.StatusLineOn = false;
    ChampionsRecord champions;
    InitChampionsRecord(champions);
    WriteChampionsFile(champions);
  }
  void TearDown() override { caller = nullptr; }
  // The play screen with the first topic loaded.
  void StartPlay(const std::vector<Topic>& topics, int questionsPerDay) {
    WriteTopics(topics);
    GameSettings.QuestionsPerDay = static_cast<int16_t>(questionsPerDay);
    game.Choose(0);
  }
  // The statistics screen, as the topic list is first reached from the menu.
  void StartTopicList(const std::vector<Topic>& topics) {
    WriteTopics(topics);
    DrawStatsScreen();
    ShowStats();
  }
  void Run(const std::function<void()>& screen, const Steps& steps, int endCode) {
    WhenWaiting(steps);
    EXPECT_EQ(ProgramEndCode(screen), endCode);
    EXPECT_EQ(WaitingStepsLeft(), 0u);
  }
  PlayFixture game{true};
  CallerScreen caller_;
};

constexpr int kReturned = -1;

TEST_F(ChatAtAWait, MainMenu) { Run(GameMenu, ChatThen("5"), 0); }

TEST_F(ChatAtAWait, DailyChampionsPressAnyKey) {
  Run(ShowDailyChampions, ChatThen("x"), kReturned);
}

TEST_F(ChatAtAWait, ScoreCardMorePromptThenPressAnyKey) {
  WritePlayerFile(std::vector<PlayerSpec>(
      13, PlayerSpec{"PLAYER", 3, 2, 9, 1, 90.0}));
  Run(ShowScoreCard, Then(ChatThen("Y"), Then(ChatThen("x"), {})), kReturned);
  EXPECT_EQ(LocalFind(6, "PLAYER"), 9);
  EXPECT_EQ(LocalRow(7), "");
}

TEST_F(ChatAtAWait, ScoreCardMorePromptNoLeaves) {
  WritePlayerFile(std::vector<PlayerSpec>(13, PlayerSpec{"PLAYER", 3, 2, 9, 1, 90.0}));
  Run(ShowScoreCard, ChatThen("n"), kReturned);
  EXPECT_EQ(LocalFind(17, "PLAYER"), 9);
}

TEST_F(ChatAtAWait, EmptyScoreCardPressAnyKey) {
  WritePlayerFile({});
  Run(ShowScoreCard, ChatThen(" "), kReturned);
}

TEST_F(ChatAtAWait, QuitFromQuestionNoThenYesThenViewScoresNo) {
  StartPlay({MakeTopic("Quit", {TrueFalse("Is the sky blue?", 'T')})}, 1);
  KeyboardTestType("q");
  const Steps steps = Then(ChatThen("N"), Then({[] {
                                                 EXPECT_EQ(LocalRow(22).find("Quit"),
                                                           std::string::npos);
                                                 KeyboardTestType("Q");
                                               }},
                                               Then(ChatThen("y"), ChatThen("n"))));
  Run(PlayQuestions, steps, 0);
  EXPECT_EQ(LocalFind(3, "Returning To Test Point BBS..."), 1);
}

TEST_F(ChatAtAWait, QuitFromATypedAnswer) {
  StartPlay({MakeTopic("Typed", {FillIn("Big Apple?", "NEW YORK")})}, 1);
  KeyboardTestType("q\r");
  Run(PlayQuestions, Then(ChatThen("N"), {[] { KeyboardTestType("new york\r"); }, [] {
        EXPECT_NE(LocalRow(15).find("View Scores?"), std::string::npos);
        KeyboardTestType("n");
      }}),
      0);
  EXPECT_EQ(DayRight(Game.CurrentPlayer, Game.PlayDay), 1);
}

TEST_F(ChatAtAWait, GameOverViewScoresYesShowsTheCard) {
  WritePlayerFile({});
  StartPlay({MakeTopic("End", {TrueFalse("Is the sky blue?", 'T')})}, 1);
  // Wrong, so the save at the day's end makes no champion: the statistics
  // drawn again show what they showed.
  KeyboardTestType("f");
  Run(PlayQuestions, Then(ChatThen("y"), ChatThen("x")), 0);
  EXPECT_EQ(LocalFind(3, "Returning To Test Point BBS..."), 1);
}

TEST_F(ChatAtAWait, ExhaustedTopicPressAnyKey) {
  StartPlay(NumberedTopics(2), 2);
  KeyboardTestType("t");
  Run(PlayQuestions, Then(ChatThen("x"), {[] {
        EXPECT_EQ(LocalFind(7, "Trivia Topics"), 51);
        KeyboardTestType("2\rt");
      },
                                         [] { KeyboardTestType("n"); }}),
      0);
  EXPECT_EQ(DayRight(Game.CurrentPlayer, Game.PlayDay), 2);
}

TEST_F(ChatAtAWait, QuitFromTheTopicListNoThenYesThenViewScores) {
  WritePlayerFile({});
  StartTopicList(NumberedTopics(3));
  KeyboardTestType("2q");
  const Steps steps = Then(ChatThen("n"), Then({[] { KeyboardTestType("Q"); }},
                                               Then(ChatThen("Y"), Then(ChatThen("Y"),
                                                                        ChatThen("x")))));
  Run(SelectTopic, steps, 0);
  EXPECT_EQ(LocalFind(3, "Returning To Test Point BBS..."), 1);
}

TEST_F(ChatAtAWait, QuitFromALaterPageOfTheTopicList) {
  StartTopicList(NumberedTopics(12));
  KeyboardTestType("+2q");
  Run(SelectTopic, Then(ChatThen("N"), {[] { KeyboardTestType("\r"); }}), kReturned);
  EXPECT_EQ(Game.TopicIndex, 10);
}

// The topic list leaves a chat unnoticed; the quit prompt over it draws the
// whole screen again before its first key, and the sysop can chat again.
TEST_F(ChatAtAWait, QuitPromptAfterAChatAtTheTopicList) {
  StartTopicList(NumberedTopics(3));
  Run(SelectTopic,
      Then({[] { KeyboardTestTypeExtended(Scan::F2); }, [] { KeyboardTestType("\x1b"); },
            [] {
              EXPECT_TRUE(DoorSession.ChatOccurred);
              KeyboardTestType("q");
            },
            [] {
              EXPECT_EQ(LocalFind(19, "Questions Answered:"), 4);
              EXPECT_EQ(LocalFind(21, "Questions Wrong:"), 4);
              EXPECT_EQ(LocalFind(24, "Quit Game? [Y/N]"), 54);
              EXPECT_EQ(LocalFind(23, "ENTER"), 53);
              caller->Feed(RemoteSent());
              EXPECT_EQ(CompareWithLocal(*caller), "");
            }},
           Then(ChatThen("n"), {[] { KeyboardTestType("\r"); }})),
      kReturned);
  EXPECT_EQ(Game.TopicIndex, 0);
}

TEST_F(ChatAtAWait, AlreadyPlayedTodayRefusal) {
  PlayerRecord& player = Game.CurrentPlayer;
  SetDayStarted(player, GameDate.Today, 1);
  SetDayAnswered(player, GameDate.Today, 10);
  SetDaysPlayed(player, 1);
  StorePlayer();
  Game.CurrentPlayer = PlayerRecord{};
  Game.NewPlayer = false;
  Run(AdmitPlayer, ChatThen("x"), 0);
  EXPECT_EQ(LocalFind(3, "Returning To Test Point BBS..."), 1);
}

TEST_F(ChatAtAWait, MissingTopicFileMessage) {
  Run([] { TopicFileError(TopicFileStatus::Missing); }, ChatThen("x"), 0);
}

TEST_F(ChatAtAWait, MissingHelpFileMessage) {
  Run(ShowHelp, ChatThen("x"), kReturned);
}

}  // namespace
