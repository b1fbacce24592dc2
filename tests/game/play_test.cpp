// Question play: the draw, the three kinds of question and their answers, the
// counters, the notices, leaving a topic, the end of the day, the line editor.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "door/idle_deadlines.h"
#include "door/session.h"
#include "door/status_line.h"
#include "game/play.h"
#include "game/topic_select.h"
#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/scripted_idle.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/game/key_waits.h"
#include "tests/game/topic_fixture.h"
#include "tests/support/caller_screen.h"
#include "tests/support/scenario.h"

namespace {

// The mark of a question not yet answered correctly. A right answer puts the question's own index
// in its place, so 0 means that question 0 is done.
constexpr uint8_t kUnanswered = 0xFF;

// Gives the program's exit code when the game ends, or -1 when PlayQuestions returns to its
// caller, as it does after a new topic or a make-up day is chosen.
int PlayUntilItEnds() { return ProgramEndCode(PlayQuestions); }

// Reads the record back from the player file, so a check on it shows what was saved and not just
// what is in memory.
PlayerRecord StoredPlayer(int index = 0) {
  PlayerRecord record;
  ReadRecord(kPlayerFileName, kPlayerRecordSize, index, record.bytes);
  return record;
}

// The text of a row from a column on, blanks at the end removed.
std::string TextFrom(int column, int row) {
  // Columns count from 1, string positions from 0. On a blank row find_last_not_of gives npos, and
  // npos + 1 wraps to 0, so the result is an empty string.
  const std::string cells = LocalRowFull(row).substr(column - 1);
  return cells.substr(0, cells.find_last_not_of(' ') + 1);
}

std::string QuestionOnScreen() { return TextFrom(47, 12); }

// The minutes left on the statistics panel, a field of three columns.
std::string MinutesLeftShown() {
  // Position 37 is column 38. The number stands at the left of its field, so cutting the blanks
  // behind it leaves text that std::stoi and comparisons can use.
  const std::string field = LocalRowFull(7).substr(37, 3);
  return field.substr(0, field.find_last_not_of(' ') + 1);
}

// Milliseconds since midnight, in steps of ten: 10:00:01.50 gives 36001 * 1000 + 500 = 36001500.
// The date is left out, so a difference holds within one day only.
int64_t ClockMs() {
  const DosTime t = ClockGetTime();
  return ((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + t.hundredths * 10;
}

class QuestionPlay : public ::testing::Test {
 protected:
  // The topic file and the daily number must be in place before the first topic is chosen. Tests
  // that change the player's record do so before this call.
  void Start(const std::vector<Topic>& topics, int questionsPerDay = 10) {
    WriteTopics(topics);
    GameSettings.QuestionsPerDay = static_cast<int16_t>(questionsPerDay);
    game.Choose(0);
  }
  int Day() const { return Game.PlayDay; }
  PlayFixture game;
};

struct KeyCase {
  const char* name;
  QuestionText question;
  const char* keys;  // an ignored key, then the answer
  bool right;
};
// googletest finds this by the argument's type and prints the case's name on a failure; without it
// the message would show the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class AnswerKey : public QuestionPlay, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AnswerKey, IsJudgedInEitherCaseAndCounted) {
  const KeyCase& c = GetParam();
  // With one question a day, the answer also ends the day, so the last key typed goes to the
  // game-over prompt.
  Start({MakeTopic("Keys", {c.question})}, 1);
  // The n declines the scores. An ignored key that was wrongly taken as the answer would change
  // the counts below.
  KeyboardTestType(std::string(c.keys) + "n");
  EXPECT_EQ(PlayUntilItEnds(), 0);
  const PlayerRecord& player = game.Player();
  EXPECT_EQ(DayAnswered(player, Day()), 1);
  EXPECT_EQ(DayRight(player, Day()), c.right ? 1 : 0);
  EXPECT_EQ(DayWrong(player, Day()), c.right ? 0 : 1);
  EXPECT_EQ(MonthRight(player), c.right ? 1 : 0);
  EXPECT_EQ(MonthWrong(player), c.right ? 0 : 1);
  // The only question has index 0, so a right answer stores 0. A wrong one leaves the mark as it
  // was, and the question can be drawn again.
  const uint8_t flag = c.right ? 0 : kUnanswered;
  EXPECT_EQ(Game.TopicProgress[0], flag);
  EXPECT_EQ(AnsweredMapByte(StoredPlayer(), 0, 0), flag);
}

// The ignored key is chosen to be close to a valid one: e lies just past choice D, and a and b are
// choices but no answer to a true or false question.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnswerKey,
    ::testing::Values(
        KeyCase{"ChoiceLower", Choice("Largest planet?", {"Mars", "Jupiter", "Venus", "Moon"}, 'B'), "xb", true},
        KeyCase{"ChoiceUpper", Choice("Largest planet?", {"Mars", "Jupiter", "Venus", "Moon"}, 'B'), "tB", true},
        KeyCase{"ChoiceWrong", Choice("Largest planet?", {"Mars", "Jupiter", "Venus", "Moon"}, 'B'), "ec", false},
        KeyCase{"TrueLower", TrueFalse("Water is wet", 'T'), "at", true},
        KeyCase{"TrueUpper", TrueFalse("Water is wet", 'T'), "aT", true},
        KeyCase{"FalseWrong", TrueFalse("Fire is cold", 'F'), "bt", false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

struct TypedCase {
  const char* name;
  const char* stored;
  const char* typed;
  bool right;
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedAnswer : public QuestionPlay, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedAnswer, IsUpperCasedAndComparedExactly) {
  const TypedCase& c = GetParam();
  Start({MakeTopic("Typed", {FillIn("Big Apple?", c.stored)})}, 1);
  // Enter ends the typed answer and is not part of it; the n then answers the game-over prompt.
  KeyboardTestType(std::string(c.typed) + "\rn");
  EXPECT_EQ(PlayUntilItEnds(), 0);
  EXPECT_EQ(DayAnswered(game.Player(), Day()), 1);
  EXPECT_EQ(DayRight(game.Player(), Day()), c.right ? 1 : 0);
}

// Blanks count, both inside and at the end. Two cases guard special input: an empty line is a real
// answer, and "No" is judged as one although a lone N leaves the topic.
INSTANTIATE_TEST_SUITE_P(
    Answers, TypedAnswer,
    ::testing::Values(TypedCase{"LowerCase", "NEW YORK", "new york", true},
                      TypedCase{"TwoBlanks", "NEW YORK", "New  York", false},
                      TypedCase{"TrailingBlank", "PARIS", "Paris ", false},
                      TypedCase{"DigitsAndPunctuation", "3.14", "3.14", true},
                      TypedCase{"EmptyMatchesEmpty", "", "", true},
                      TypedCase{"EmptyAgainstAnAnswer", "ROME", "", false},
                      TypedCase{"NoIsAnAnswer", "NO", "No", true}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

struct LeaveCase {
  const char* name;
  QuestionText question;
  const char* keys;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class NewTopic : public QuestionPlay, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(NewTopic, SavesAndReturnsWithTheNextTopicChosen) {
  Start({MakeTopic("First", {GetParam().question}), MakeTopic("Second", {TrueFalse("S", 'T')})});
  // The case's keys leave the first topic, then 2 and Enter pick the second from the list.
  KeyboardTestType(std::string(GetParam().keys) + "2\r");
  EXPECT_EQ(PlayUntilItEnds(), -1);
  EXPECT_EQ(Game.TopicIndex, 1);
  EXPECT_EQ(Game.RemainingInTopic, 1);
  // Leaving is no answer, so the day's count stays at 0, but the player's record has been written
  // all the same.
  EXPECT_EQ(DayAnswered(game.Player(), Day()), 0);
  EXPECT_EQ(RecordCount(kPlayerFileName, kPlayerRecordSize), 1);
  EXPECT_EQ(TextFrom(59, 8), "Second");
  EXPECT_EQ(TextFrom(46, 11), "Question:");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NewTopic,
    ::testing::Values(LeaveCase{"Key", Choice("Q", {"a", "b", "c", "d"}, 'A'), "N"},
                      LeaveCase{"TypedLower", FillIn("Q", "NORTH"), "n\r"},
                      LeaveCase{"TypedUpper", FillIn("Q", "NORTH"), "N\r"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// Column and row are where the notice's first star stands. The keys in quit differ by kind,
// because a typed question needs Enter after the q.
struct NoticeCase {
  const char* name;
  QuestionText question;
  const char* keys;
  int column, row;
  const char* text;
  int milliseconds;
  const char* quit;  // at the next question
};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class Notice : public ::testing::TestWithParam<NoticeCase> {};

// Seen on the caller's screen just before it is cleared; its length on the
// fake clock up to the next question's wait.
TEST_P(Notice, IsShownInItsPlaceForItsTime) {
  const NoticeCase& c = GetParam();
  PlayFixture game(true);
  // The same question twice and two a day, so that another question follows whether the first
  // answer was right or wrong.
  WriteTopics({MakeTopic("Notices", {c.question, c.question})});
  GameSettings.QuestionsPerDay = 2;
  game.Choose(0);
  // Drops what the setup sent, so the text examined below starts with the play itself.
  RemoteSent();
  const int64_t start = ClockMs();
  int64_t elapsed = 0;
  std::string sent;
  // The answer is already in the keyboard buffer when play starts, so the first wait to run this
  // step is the one at the second question, after the notice has come and gone.
  WhenWaiting({[&] {
    elapsed = ClockMs() - start;
    sent = RemoteSent();
    KeyboardTestType(c.quit);
  }});
  KeyboardTestType(c.keys);
  EXPECT_EQ(PlayUntilItEnds(), 0);
  const std::string clear = "\x1b[" + std::to_string(c.row) + ";56f";
  // The last cursor move to this place is the one that clears the notice. Feeding the caller's
  // screen up to there leaves the notice standing on it.
  const size_t cleared = sent.rfind(clear);
  ASSERT_NE(cleared, std::string::npos);
  CallerScreen caller(25);
  caller.Feed(sent.substr(0, cleared));
  EXPECT_EQ(caller.Row(c.row).substr(c.column - 1), c.text);
  // The first letter follows the star and a blank, hence column + 2; the star itself has the other
  // colour.
  EXPECT_EQ(caller.Foreground(c.column + 2, c.row), 12);
  EXPECT_EQ(caller.Foreground(c.column, c.row), 7);
  EXPECT_GE(elapsed, c.milliseconds);
  // The wait that runs the step adds 50 ms of its own, so the time cannot be compared exactly.
  EXPECT_LT(elapsed, c.milliseconds + 500);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Notice,
    ::testing::Values(
        NoticeCase{"RightChoice", Choice("Q", {"a", "b", "c", "d"}, 'C'), "c", 56, 22, "* Correct *", 2000, "qyn"},
        NoticeCase{"WrongTrueFalse", TrueFalse("Q", 'T'), "f", 57, 22, "* Wrong *", 2000, "qyn"},
        NoticeCase{"RightFillIn", FillIn("Q", "OSLO"), "oslo\r", 56, 22, "* Correct *", 2000, "q\ryn"},
        NoticeCase{"WrongFillIn", FillIn("Q", "OSLO"), "bergen\r", 57, 23, "* Wrong *", 1000, "q\ryn"}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return info.param.name; });

// Numbered from Q0 so that a test can tell which one was drawn, and all true so that the same key
// is right for any draw.
std::vector<QuestionText> TrueQuestions(int count) {
  std::vector<QuestionText> questions;
  for (int q = 0; q < count; ++q) questions.push_back(TrueFalse("Q" + std::to_string(q), 'T'));
  return questions;
}

TEST_F(QuestionPlay, SevenAnsweredOfTenAsksThreeMore) {
  SetDayAnswered(game.Player(), Game.PlayDay, 7);
  Start({MakeTopic("Ten", TrueQuestions(10))});
  // Only three of the four t keys are answers, 7 + 3 = 10. The fourth reaches the game-over
  // prompt, which ignores it; a fourth question would have made the count 11.
  KeyboardTestType("ttttn");
  EXPECT_EQ(PlayUntilItEnds(), 0);
  EXPECT_EQ(DayAnswered(game.Player(), Day()), 10);
  EXPECT_EQ(DayRight(game.Player(), Day()), 3);
  EXPECT_EQ(MonthRight(game.Player()), 3);
}

// The setting can be lowered during the month below what a day already holds.
TEST_F(QuestionPlay, ADayPastItsQuestionsEndsTheGameInsteadOfReturning) {
  SetDayAnswered(game.Player(), Game.PlayDay, 12);
  Start({MakeTopic("Ten", TrueQuestions(10))});
  std::string prompt;
  // The prompt is read at the very first wait, so a question asked before the end of the day would
  // be caught here.
  WhenWaiting({[&] {
    prompt = TextFrom(53, 15);
    KeyboardTestType("n");
  }});
  EXPECT_EQ(PlayUntilItEnds(), 0);
  EXPECT_EQ(prompt, "View Scores? [Y/N]");
  EXPECT_EQ(DayAnswered(game.Player(), Day()), 12);
}

TEST_F(QuestionPlay, LeavingATopicKeepsItsRightAnswersForTheNextVisit) {
  Start({MakeTopic("Three", TrueQuestions(3)), MakeTopic("Other", TrueQuestions(1))}, 3);
  // Two right answers, N to leave, then topic 2 from the list. The third question stays open.
  KeyboardTestType("ttN2\r");
  ASSERT_EQ(PlayUntilItEnds(), -1);
  const PlayerRecord stored = StoredPlayer();
  int left = -1, answered = 0;
  // Which two questions were drawn depends on the clock's seed, so the open one is looked up in
  // the saved map: a flag equal to its index is done, 0xFF is open.
  for (int q = 0; q < 3; ++q) {
    const uint8_t flag = AnsweredMapByte(stored, 0, q);
    if (flag == q) ++answered;
    if (flag == kUnanswered) left = q;
  }
  ASSERT_EQ(answered, 2);
  ASSERT_NE(left, -1);

  // Enter with no number goes back to the first topic, where one of three questions remains.
  KeyboardTestType("\r");
  SelectTopic();
  EXPECT_EQ(Game.TopicIndex, 0);
  EXPECT_EQ(Game.RemainingInTopic, 1);
  std::string asked;
  WhenWaiting({[&] {
    asked = QuestionOnScreen();
    // The third right answer fills the day of three, counted over both visits, and n declines the
    // scores.
    KeyboardTestType("tn");
  }});
  EXPECT_EQ(PlayUntilItEnds(), 0);
  EXPECT_EQ(asked, "Q" + std::to_string(left));
  EXPECT_EQ(DayRight(game.Player(), Day()), 3);
}

class OnlyUnanswered : public QuestionPlay, public ::testing::WithParamInterface<int> {};

// The clock stands still, so every draw sees the same seed.
TEST_P(OnlyUnanswered, IsDrawnWhateverTheClock) {
  // Points into the player's own map, so writing here marks the other nine questions as answered
  // before Start chooses the topic.
  uint8_t* row = AnsweredMapRow(game.Player(), 0);
  for (int q = 0; q < 10; ++q)
    if (q != GetParam()) row[q] = static_cast<uint8_t>(q);
  Start({MakeTopic("Ten", TrueQuestions(10))}, 2);
  std::vector<std::string> asked;
  WhenWaiting({[&] {
                 asked.push_back(QuestionOnScreen());
                 // A wrong answer on purpose: it leaves the question open, so the second draw has
                 // to find the same single question again.
                 KeyboardTestType("f");
               },
               [&] {
                 asked.push_back(QuestionOnScreen());
                 KeyboardTestType("fn");
               }});
  EXPECT_EQ(PlayUntilItEnds(), 0);
  const std::string only = "Q" + std::to_string(GetParam());
  EXPECT_EQ(asked, (std::vector<std::string>{only, only}));
}

// The first, a middle, a late and the last place of the ten, so that the search for an open
// question is tried at both ends.
INSTANTIATE_TEST_SUITE_P(Positions, OnlyUnanswered, ::testing::Values(0, 4, 7, 9));

TEST_F(QuestionPlay, QuestionsOfAnUnknownKindAreNeverAsked) {
  Topic topic = MakeTopic("Odd", TrueQuestions(3));
  // Questions 0 and 2 get kinds that play does not know, which leaves Q1 as the only one that can
  // be drawn.
  SetQuestionKind(topic, 0, 9);
  SetQuestionKind(topic, 2, 0);
  Start({topic}, 3);
  std::string asked, exhausted;
  WhenWaiting({[&] {
                 asked = QuestionOnScreen();
                 KeyboardTestType("t");
               },
               [&] {
                 // One right answer out of three questions already exhausts the topic, since the
                 // two odd ones do not count as open.
                 exhausted = TextFrom(48, 12);
                 KeyboardTestType("x");
               },
               [] { KeyboardTestType("qyn"); }});
  EXPECT_EQ(PlayUntilItEnds(), 0);
  EXPECT_EQ(asked, "Q1");
  EXPECT_EQ(exhausted, "You Have Correctly Answered");
  EXPECT_EQ(DayAnswered(game.Player(), Day()), 1);
}

TEST_F(QuestionPlay, AnExhaustedTopicSendsTheCallerToTheList) {
  Start({MakeTopic("One", TrueQuestions(1)), MakeTopic("Two", TrueQuestions(1))}, 2);
  std::vector<std::string> panel;
  WhenWaiting({[] { KeyboardTestType("t"); },
               [&] {
                 // TextFrom cuts blanks at the end only, so the leading blanks that centre each
                 // line are part of the comparison.
                 for (int row = 12; row <= 19; ++row) panel.push_back(TextFrom(48, row));
                 KeyboardTestType("x");
               },
               [] { KeyboardTestType("2\r"); },
               [] { KeyboardTestType("tn"); }});
  EXPECT_EQ(PlayUntilItEnds(), 0);
  EXPECT_EQ(panel, (std::vector<std::string>{"You Have Correctly Answered",
                                             "  All Of The Questions In",
                                             "     The Current Topic.", "",
                                             " You Must Now Select A New", "          Topic.", "",
                                             "       Press Any Key"}));
  EXPECT_EQ(Game.TopicIndex, 1);
  // The day's count runs on across topics: one right answer in each.
  EXPECT_EQ(DayRight(game.Player(), Day()), 2);
  EXPECT_EQ(AnsweredMapByte(StoredPlayer(), 0, 0), 0);
}

TEST_F(QuestionPlay, AKindOneQuestionIsLaidOutWithItsChoices) {
  Start({MakeTopic("Layout", {Choice("Line one", {"Red", "Green", "Blue", "Black"}, 'A')})}, 1);
  std::vector<std::string> rows;
  WhenWaiting({[&] {
    for (int row = 17; row <= 20; ++row) rows.push_back(TextFrom(51, row));
    EXPECT_EQ(TextFrom(59, 8), "Layout");
    // The letter with its dot and blank takes columns 51 to 53, so the choice's text and its own
    // colour begin at column 54.
    EXPECT_EQ(LocalAttr(51, 17), 14);
    EXPECT_EQ(LocalAttr(54, 17), 15);
    EXPECT_EQ(LocalAttr(47, 12), 15);
    EXPECT_EQ(LocalCursorColumn(), 78);
    EXPECT_EQ(LocalCursorRow(), 22);
    KeyboardTestType("an");
  }});
  EXPECT_EQ(PlayUntilItEnds(), 0);
  EXPECT_EQ(rows, (std::vector<std::string>{"A. Red", "B. Green", "C. Blue", "D. Black"}));
}

TEST_F(QuestionPlay, AfterTheSysopsChatTheQuestionIsDrawnAgain) {
  Start({MakeTopic("Chat", {TrueFalse("Is the sky blue?", 'T')})}, 1);
  std::string question, stats;
  WhenWaiting({[] {
                 // No key is typed in this step. The wait itself has to notice the flag and draw
                 // the cleared screen again before the next step looks at it.
                 DoorClearScreen();
                 DoorSession.ChatOccurred = true;
               },
               [&] {
                 question = QuestionOnScreen();
                 // Columns 4 to 22, as long as the label. On an empty row substr would throw, so a
                 // panel that was not drawn cannot pass unseen.
                 stats = LocalRow(13).substr(3, 19);
                 KeyboardTestType("tn");
               }});
  EXPECT_EQ(PlayUntilItEnds(), 0);
  EXPECT_EQ(question, "Is the sky blue?");
  EXPECT_EQ(stats, "Questions Answered:");
  EXPECT_FALSE(DoorSession.ChatOccurred);
}

TEST_F(QuestionPlay, ADoneDayWithNoDayToMakeUpIsOverWithoutTheCalendar) {
  GameSettings.MakeUpDaysPerDay = 2;
  PlayerRecord& player = game.Player();
  // Make-up days are allowed here, but with one question a day and one answer on each earlier day,
  // none of them is open. The game must go straight to its end.
  SetDaysPlayed(player, GameDate.Today);
  for (int day = 1; day < GameDate.Today; ++day) SetDayAnswered(player, day, 1);
  Start({MakeTopic("One", TrueQuestions(2))}, 1);
  std::string prompt;
  WhenWaiting({[&] {
    prompt = TextFrom(53, 15);
    KeyboardTestType("n");
  }});
  KeyboardTestType("t");
  EXPECT_EQ(PlayUntilItEnds(), 0);
  EXPECT_EQ(prompt, "View Scores? [Y/N]");
}

TEST_F(QuestionPlay, TheGameOverOffersTheScoreCard) {
  Start({MakeTopic("One", TrueQuestions(1))}, 1);
  std::vector<std::string> offer;
  bool scoreCard = false;
  WhenWaiting({[&] {
                 // Both texts are read in one step, at the prompt, before the ignored x and the Y
                 // are typed.
                 offer = {TextFrom(55, 14), TextFrom(53, 15)};
                 EXPECT_EQ(LocalAttr(56, 14), 14);
                 // The dash at column 55 has one colour; the words begin with a blank at column 56
                 // and have another.
                 EXPECT_EQ(LocalAttr(55, 14), 12);
                 KeyboardTestType("xY");
               },
               [&] {
                 // The card's heading is looked for on any row, so the test does not depend on the
                 // card's layout.
                 for (int row = 1; row <= 24; ++row)
                   scoreCard = scoreCard || LocalFind(row, "Questions Questions") > 0;
                 KeyboardTestType("\rnN");
               }});
  KeyboardTestType("t");
  EXPECT_EQ(PlayUntilItEnds(), 0);
  EXPECT_EQ(offer, (std::vector<std::string>{"- Game  Over -", "View Scores? [Y/N]"}));
  EXPECT_TRUE(scoreCard);
  EXPECT_EQ(LocalRow(3), "Returning To Test Point BBS...");
}

TEST_F(QuestionPlay, AMakeUpDayChosenAtTheEndReturnsForThatDay) {
  GameSettings.MakeUpDaysPerDay = 1;
  SetDaysPlayed(game.Player(), 1);
  Start({MakeTopic("One", TrueQuestions(3))}, 1);
  // In turn: t answers today's only question, y accepts the make-up day, 3 and Enter name the day,
  // and the last Enter answers the topic list.
  KeyboardTestType("ty3\r\r");
  EXPECT_EQ(PlayUntilItEnds(), -1);
  EXPECT_EQ(Game.PlayDay, 3);
  // The choice is used up by the time play returns, while the day it chose stays in PlayDay.
  EXPECT_FALSE(Game.MakeUpChosen);
  EXPECT_EQ(MakeUpDaysUsedToday(game.Player()), 1);
  // Today keeps its own count; the make-up day is merely started and charged against the daily
  // allowance.
  EXPECT_EQ(DayAnswered(game.Player(), GameDate.Today), 1);
  EXPECT_EQ(DayStarted(game.Player(), 3), 1);
  EXPECT_EQ(TextFrom(46, 11), "Question:");
}

struct SliceCase {
  const char* name;
  QuestionText question;
  const char* answer;
};
void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.name; }

class IdleWait : public QuestionPlay, public ::testing::WithParamInterface<SliceCase> {};

// The key is typed only by the third time slice given up, so the wait must
// give them up to ever see it.
TEST_P(IdleWait, GivesUpTimeSlices) {
  Start({MakeTopic("Idle", {GetParam().question})}, 1);
  // Static, because the handler's lambda captures nothing. They outlast a test, so both are set
  // anew for each case.
  static int slices = 0;
  static const char* answer = nullptr;
  slices = 0;
  answer = GetParam().answer;
  PcIdleTestSetHandler([] {
    // Equal to three and not more, so the answer is typed once even if further slices follow.
    if (++slices == 3) KeyboardTestType(answer);
  });
  EXPECT_EQ(PlayUntilItEnds(), 0);
  // Exactly three: the keys typed in the third slice are enough to finish the game without another
  // wait.
  EXPECT_EQ(slices, 3);
  EXPECT_EQ(DayRight(game.Player(), Day()), 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, IdleWait,
                         ::testing::Values(SliceCase{"Key", TrueFalse("Q", 'F'), "fn"},
                                           SliceCase{"Typed", FillIn("Q", "A"), "a\rn"}),
                         [](const ::testing::TestParamInfo<SliceCase>& info) {
                           return info.param.name;
                         });

struct WaitCase {
  const char* name;
  QuestionText question;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

// Not built on QuestionPlay, whose fixture object is made without the remote caller this test
// needs.
class HangUp : public ::testing::TestWithParam<WaitCase> {};

// A caller who hangs up while a question waits ends the door at once, not
// when the time display is next rewritten a minute later.
TEST_P(HangUp, AtAQuestionEndsTheDoorAtOnce) {
  PlayFixture game(true);
  WriteTopics({MakeTopic("Line", {GetParam().question})});
  game.Choose(0);
  // A single step: if the game went on waiting after the hang-up, the next wait would find the
  // queue empty and end the program with kStuckExitCode in place of 0.
  WhenWaiting({[] { CallerHangsUp(); }});
  EXPECT_EQ(PlayUntilItEnds(), 0);
  EXPECT_EQ(DayAnswered(game.Player(), Game.PlayDay), 0);
}

INSTANTIATE_TEST_SUITE_P(Waits, HangUp,
                         ::testing::Values(WaitCase{"Key", TrueFalse("Q", 'F')},
                                           WaitCase{"Typed", FillIn("Q", "A")}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                           return info.param.name;
                         });

class AnswerLine : public QuestionPlay {
 protected:
  void SetUp() override {
    Start({MakeTopic("Typed", {FillIn("What is typed?", "X")})});
    // Puts the cursor at the start of the answer field that the tests pass to ReadAnswerLine.
    DoorGotoXY(47, 18);
  }
};

TEST_F(AnswerLine, KeepsTwentyOfTwentyFiveCharacters) {
  // The last five letters are dropped, yet Enter is still taken on the full line.
  KeyboardTestType("abcdefghijklmnopqrstuvwxy\r");
  EXPECT_EQ(ReadAnswerLine(20, 47, 18, 0), "abcdefghijklmnopqrst");
  EXPECT_EQ(TextFrom(47, 18), "abcdefghijklmnopqrst");
}

TEST_F(AnswerLine, BackspaceAtTheMaximumRemovesTheTwentieth) {
  KeyboardTestType("abcdefghijklmnopqrstuvwxy\b\r");
  // The backspace removes the t, the last character kept, and not the y that was typed last but
  // never stored.
  EXPECT_EQ(ReadAnswerLine(20, 47, 18, 0), "abcdefghijklmnopqrs");
  EXPECT_EQ(TextFrom(47, 18), "abcdefghijklmnopqrs");
}

TEST_F(AnswerLine, BackspaceOnAnEmptyLineDoesNothing) {
  // Two backspaces on the empty line, two that undo ab, then c. An underrun from the first pair
  // would spoil the text that follows.
  KeyboardTestType("\b\bab\b\bc\r");
  EXPECT_EQ(ReadAnswerLine(20, 47, 18, 0), "c");
}

struct ChatCase {
  const char* name;
  const char* before;  // typed before the chat, ending with the chat's code 3
  const char* after;   // typed after it
  const char* answer;
};
void PrintTo(const ChatCase& c, std::ostream* os) { *os << c.name; }

class AnswerLineChat : public AnswerLine, public ::testing::WithParamInterface<ChatCase> {};

// The sysop's chat hands over code 3 with the key that ends it; the answer
// line of a question takes it out again and draws the play screen anew. A
// full line never took the code 3, so none of its characters is lost.
TEST_P(AnswerLineChat, RedrawsTheScreenAndTakesCodeThreeOut) {
  const ChatCase& c = GetParam();
  // These keys lie in the buffer before the line is read, so the step runs once they are used up,
  // with the chat's code as the last of them.
  KeyboardTestType(c.before);
  WhenWaiting({[&] {
    DoorClearScreen();
    DoorSession.ChatOccurred = true;
    KeyboardTestType(c.after);
  }});
  const std::string answer = c.answer;
  EXPECT_EQ(ReadAnswerLine(20, 47, 18, 0), answer);
  EXPECT_FALSE(DoorSession.ChatOccurred);
  EXPECT_EQ(QuestionOnScreen(), "What is typed?");
  EXPECT_EQ(TextFrom(47, 17), "Enter Answer (20 Char's Max):");
  // The field is compared to its full width of 20: the answer kept so far, then blanks where the
  // redraw has filled the rest.
  EXPECT_EQ(LocalRowFull(18).substr(46, 20), answer + std::string(20 - answer.size(), ' '));
  // Column 66 is the field's last cell, 47 + 20 - 1, so its colour shows that the field was
  // redrawn to its end.
  EXPECT_EQ(LocalAttr(66, 18), 0x70);
  EXPECT_EQ(LocalRow(13).substr(3, 19), "Questions Answered:");
}

// In the short line the code 3 is stored behind ab and has to come out before c is added. In the
// full one there was no room for it, so removing a character would lose the t.
INSTANTIATE_TEST_SUITE_P(
    Lines, AnswerLineChat,
    ::testing::Values(ChatCase{"Short", "ab\x03", "c\r", "abc"},
                      ChatCase{"Full", "abcdefghijklmnopqrst\x03", "\r", "abcdefghijklmnopqrst"}),
    [](const ::testing::TestParamInfo<ChatCase>& info) { return info.param.name; });

TEST_F(AnswerLine, AShortPromptIsNotRedrawnAfterTheChat) {
  KeyboardTestType("7\x03");
  WhenWaiting({[] {
    DoorClearScreen();
    DoorSession.ChatOccurred = true;
    KeyboardTestType("\r");
  }});
  // With a maximum of two the code 3 takes the second place and stays there. The flag stays set as
  // well, which leaves the redraw to the caller of ReadAnswerLine.
  EXPECT_EQ(ReadAnswerLine(2, 71, 6, 0), "7\x03");
  EXPECT_TRUE(DoorSession.ChatOccurred);
  EXPECT_EQ(QuestionOnScreen(), "");
}

// The times on the statistics panel follow the clock while the caller thinks.
TEST_F(AnswerLine, AMinuteGoneRefreshesTheTimesAndTypingGoesOn) {
  const std::string before = MinutesLeftShown();
  KeyboardTestType("ab");
  int column = 0, row = 0;
  std::string after;
  // The first step moves the clock a minute and types nothing, so the refresh has to come from the
  // wait itself. The second looks at its result.
  WhenWaiting({[] { ClockTestAdvance(60000); },
               [&] {
                 after = MinutesLeftShown();
                 column = LocalCursorColumn();
                 row = LocalCursorRow();
                 KeyboardTestType("c\r");
               }});
  EXPECT_EQ(ReadAnswerLine(20, 47, 18, 0), "abc");
  EXPECT_EQ(after, std::to_string(std::stoi(before) - 1));
  // Two letters typed from column 47 put the cursor at 49, so writing the panel must have brought
  // it back to the answer.
  EXPECT_EQ(column, 49);
  EXPECT_EQ(row, 18);
  EXPECT_EQ(TextFrom(47, 18), "abc");
}

// With the idle wait blocking as on the host (until the door's next
// deadline), the answer line still shows each new minute of the caller's
// time at the second it begins, and sleeps in between.
struct MinuteSample {
  int64_t secondsOfDay;
  std::string minutesLeft;
};
std::vector<MinuteSample> minuteSamples;
int blockingWaits = 0;
// Takes a sample before any waiting, so it records what the caller sees at that second. Then it
// moves the clock by the whole wait that the door's deadlines allow, as a sleeping host would, and
// a wait of 0 is not counted.
void SampleAndBlockUntilTheDeadline() {
  const DosTime t = ClockGetTime();
  minuteSamples.push_back({(t.hour * 60 + t.minute) * 60 + t.second, MinutesLeftShown()});
  if (blockingWaits == 3) {
    KeyboardTestType("x\r");  // a key ends the wait at once
    return;
  }
  const int waitMs = PcIdleWaitMs();
  if (waitMs > 0) ++blockingWaits;
  ClockTestAdvance(waitMs);
}

TEST_F(AnswerLine, WithTheIdleWaitBlockingTheTimesChangeAtTheCallersMinute) {
  // The call began at 9:59:30 and the clock stands at 10:00:00, so the caller's minutes change at
  // half past each clock minute.
  ClockTestSet(DosDate{2026, 12, 16, 3}, DosTime{10, 0, 0, 0});
  DoorSession.StartTime = {9, 59, 30};
  DoorSession.MinutesAllowed = 60;
  DoorIdleDeadlinesInstall(StatusRefreshDue);
  // These globals outlast a test and are emptied before the handler that fills them is installed.
  minuteSamples.clear();
  blockingWaits = 0;
  PcIdleTestSetHandler(SampleAndBlockUntilTheDeadline);
  EXPECT_EQ(ReadAnswerLine(20, 47, 18, 0), "x");
  const DosTime end = ClockGetTime();
  // Three blocking waits of 30, 60 and 60 seconds lead to 10:02:30. Extra wake-ups with a wait in
  // between would end the test at an earlier second.
  EXPECT_EQ((end.hour * 60 + end.minute) * 60 + end.second, 10 * 3600 + 2 * 60 + 30);
  ASSERT_FALSE(minuteSamples.empty());
  for (const MinuteSample& s : minuteSamples) {
    // Whole minutes since the call began. At 10:00:00 it is 30 / 60 = 0 and 60 are left; at
    // 10:00:30 it is 60 / 60 = 1 and 59 are left.
    const int64_t used = (s.secondsOfDay - (9 * 3600 + 59 * 60 + 30)) / 60;
    EXPECT_EQ(s.minutesLeft, std::to_string(60 - used)) << "at second " << s.secondsOfDay;
  }
}

TEST_F(QuestionPlay, AMinuteGoneAtAQuestionRefreshesTheTimesAndParksTheCursor) {
  Start({MakeTopic("Clock", {TrueFalse("Q", 'T')})}, 1);
  const std::string before = MinutesLeftShown();
  std::string after;
  int column = 0, row = 0;
  WhenWaiting({[] {
                 // Moves the cursor away first, so that finding it at column 78 of row 22 shows
                 // that the refresh parked it.
                 DoorGotoXY(1, 1);
                 ClockTestAdvance(60000);
               },
               [&] {
                 after = MinutesLeftShown();
                 column = LocalCursorColumn();
                 row = LocalCursorRow();
                 KeyboardTestType("tn");
               }});
  EXPECT_EQ(PlayUntilItEnds(), 0);
  EXPECT_EQ(after, std::to_string(std::stoi(before) - 1));
  EXPECT_EQ(column, 78);
  EXPECT_EQ(row, 22);
}

// n is the range of both draws; first and second are the results expected from one seeding, in
// that order.
struct SeedCase {
  uint8_t hour, hundredths;
  uint32_t count;
  uint32_t n;
  uint32_t first, second;
};

class Generator : public ::testing::TestWithParam<SeedCase> {};

// seed = count x (hour + hundredths); each draw: seed = seed x 134775813 + 1,
// result (seed div 65536) mod n.
TEST_P(Generator, DrawsFromTheClockSeed) {
  const SeedCase& c = GetParam();
  PlayFixture game;
  // Set after the fixture is built, so that nothing done to the clock there can replace the time
  // the seed is made from.
  ClockTestSet(DosDate{2026, 12, 16, 3}, DosTime{c.hour, 0, 0, c.hundredths});
  ReseedFromClock(c.count);
  // Hour 10 and count 5 give seed 50. 50 * 134775813 + 1 is 2443823355 in 32 bits; divided by
  // 65536 that is 37289, and modulo 1000 it is 289.
  EXPECT_EQ(Random(c.n), c.first);
  // Goes on from the seed the first draw left, so it fails if a draw does not store its new seed.
  EXPECT_EQ(Random(c.n), c.second);
}

// Hour 13 with 37 hundredths and count 1 also makes seed 50, hence the same pair as the first
// case. The last case overflows: 4000000000 * 10 wraps to 1345294336 in 32 bits, and the first
// draw from it is 38701 modulo 1000, which is 701.
INSTANTIATE_TEST_SUITE_P(Seeds, Generator,
                         ::testing::Values(SeedCase{10, 0, 5, 1000, 289, 738},
                                           SeedCase{13, 37, 1, 1000, 289, 738},
                                           SeedCase{10, 0, 1, 1000, 565, 500},
                                           SeedCase{10, 0, 4000000000u, 1000, 701, 957}));

}  // namespace
