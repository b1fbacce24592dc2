// The built door's main menu as a caller on the serial line sees it: the
// menu's layout, the three viewers and the way back, leaving for the board,
// and the caller who has nothing left to play today.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "game/records.h"
#include "tests/scenarios/blackbox_caller.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/topic_file_writer.h"

namespace {

// Thirty cells from column 26 to 55, the width of the whole box.
const std::string kBoxBottom(30, '\xDF');

// Three separate parts must stand at once, so a menu still being drawn does not count. The box
// content starts at column 28; five blanks and "[5]" fill 28 to 35, which puts " Quit to BBS" at
// 36.
bool MenuShown(const CallerScreen& s) {
  return ShowsAt(s, 26, 19, kBoxBottom) && ShowsAt(s, 36, 16, " Quit to BBS") &&
         ShowsAt(s, 28, 10, "     M A I N  M E N U");
}

// n must not be negative: the cast would turn it into an enormous length.
std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// A box row from column 26: the two sides around 26 columns of content.
std::string BoxRow(const std::string& content) {
  // content may hold 26 characters at most, since the padding is what remains of 26. With 25
  // blanks and two cells on each side the row ends at column 55.
  return Blanks(25) + "\xDE\xB0" + content + Blanks(26 - static_cast<int>(content.size())) + "\xB0\xDD";
}

// The whole menu on the caller's screen, every row and the colours of its
// parts; the title logo only by where it lies and its colours.
void ExpectMenuLayout(const CallerScreen& s) {
  const std::string shaded = Blanks(25) + "\xB1\xB0" + std::string(26, '\xFE') + "\xB0\xB1";
  const std::vector<std::pair<int, std::string>> rows = {
      {8, Blanks(25) + std::string(30, '\xDC')},
      {9, shaded},
      {10, BoxRow("     M A I N  M E N U")},
      {11, BoxRow("")},
      {12, BoxRow("     [1] Play Trivia")},
      {13, BoxRow("     [2] View Scores")},
      {14, BoxRow("     [3] Daily Winners")},
      {15, BoxRow("     [4] Instructions")},
      {16, BoxRow("     [5] Quit to BBS")},
      {17, BoxRow("")},
      {18, shaded},
      {19, Blanks(25) + kBoxBottom},
  };
  // Row leaves off trailing blanks, so these texts end at the box's right edge and an empty row
  // compares equal to "".
  for (const auto& [row, text] : rows) EXPECT_EQ(s.Row(row), text) << "row " << row;
  for (int row : {1, 2, 3, 4, 20, 21, 22, 23, 24}) EXPECT_EQ(s.Row(row), "") << "row " << row;

  // Set by the first cell that is not blank. Without it a screen with no logo would pass, because
  // the colour checks run only on filled cells.
  bool logo = false;
  for (int row = 5; row <= 7; ++row) {
    EXPECT_EQ(ScreenText(s, 1, row, 26), Blanks(26)) << "logo row " << row << " starts left of column 27";
    for (int column = 27; column <= 80; ++column) {
      if (s.Char(column, row) == ' ') continue;
      logo = true;
      const int fg = s.Foreground(column, row);
      EXPECT_TRUE(fg == 7 || fg == 15 || fg == 14) << "logo colour " << fg << " at " << column << "," << row;
      EXPECT_EQ(s.Background(column, row), 0);
    }
  }
  EXPECT_TRUE(logo) << "no title logo on rows 5-7";

  EXPECT_EQ(s.Foreground(26, 8), 7);
  EXPECT_EQ(s.Foreground(26, 12), 7);
  // Content begins at column 28 and the title has five leading blanks, so the M stands at 33.
  EXPECT_EQ(s.Foreground(33, 10), 15);  // "M"
  // Each item uses three colours: 7 for the brackets, 15 for the digit between them, 14 for the
  // text that starts at column 37.
  for (int row = 12; row <= 16; ++row) {
    EXPECT_EQ(s.Foreground(33, row), 7) << "[ on row " << row;
    EXPECT_EQ(s.Foreground(34, row), 15) << "digit on row " << row;
    EXPECT_EQ(s.Foreground(35, row), 7) << "] on row " << row;
    EXPECT_EQ(s.Foreground(37, row), 14) << "item text on row " << row;
    EXPECT_EQ(s.Background(37, row), 0);
  }
}

// Takes a month from 1 to 12. The shorter the month's name, the further right the title tends to
// start: 33 for May, 29 for September.
int ScoreCardTitleColumn(int month) {
  constexpr int kColumns[] = {30, 30, 31, 31, 33, 32, 32, 31, 29, 30, 30, 30};
  return kColumns[month - 1];
}

// "Daily Champs" is two characters longer than "Score Card", so each entry lies one or two columns
// left of the one for the score card.
int DailyChampsTitleColumn(int month) {
  constexpr int kColumns[] = {29, 28, 30, 30, 31, 30, 30, 30, 28, 29, 28, 28};
  return kColumns[month - 1];
}

// Four lines fill rows 6 to 9 of the instructions screen, so row 10 has to stay empty; the check
// below counts on that.
const std::vector<std::string> kHelpLines = {
    "HOW TO PLAY",        "Pick a topic and answer the day's questions.",
    "Each answer counts.", "Line four of the first page.",
};

TEST(BlackBoxMenu, CallerSeesTheMenuAtItsPlace) {
  ScratchDir dir;
  WriteInstallation({});
  DoorCaller call;
  ASSERT_TRUE(call.WaitFor(MenuShown)) << call.Dump();
  ExpectMenuLayout(call.Screen());
  call.Keys("5");
  EXPECT_EQ(call.End(), 0) << call.Dump();
}

// Apart from the help text no data file is laid down, so the score and winner screens have to show
// their "Nobody" entries.
TEST(BlackBoxMenu, ScoresWinnersAndInstructionsShowTheirScreensAndComeBackToTheMenu) {
  ScratchDir dir;
  WriteInstallation({});
  WriteFile("QUIZALMA.HLP", CrLfLines(kHelpLines));
  const HostDate today = HostToday();
  const std::string anyKeyPrompt = "* Press Any Key *";

  // key opens the screen from the menu and leave closes it again. check runs once, after shown
  // holds, and may therefore compare complete rows.
  struct Viewer {
    const char* key;
    std::function<bool(const CallerScreen&)> shown;  // the screen's last part is on
    std::function<void(const CallerScreen&)> check;
    const char* leave;
  };
  // The lambdas hold today and anyKeyPrompt by reference, so both must stay alive as long as this
  // list.
  const std::vector<Viewer> viewers = {
      {"2", [&](const CallerScreen& s) { return ShowsAt(s, 32, 23, anyKeyPrompt); },
       [&](const CallerScreen& s) {
         const int column = ScoreCardTitleColumn(today.month);
         EXPECT_EQ(s.Row(1), Blanks(column - 1) + "* " + today.monthName + " Score Card *");
         EXPECT_EQ(s.Foreground(column, 1), 12);
         EXPECT_EQ(s.Foreground(column + 2, 1), 14);
         // The title starts with "* ", so the month's name begins at column + 2; past the name and
         // one blank comes the S of "Score".
         EXPECT_EQ(s.Foreground(column + 3 + static_cast<int>(today.monthName.size()), 1), 15);
         EXPECT_EQ(s.Row(3), Blanks(8) + "Player's              Last   Days  Questions Questions  Monthly");
         // Nobody has played: the rows stay empty between the frame lines.
         for (int row = 6; row <= 17; ++row) EXPECT_EQ(s.Row(row), "") << "row " << row;
         EXPECT_EQ(s.Row(19), Blanks(17) + "Last Month's High Score Was Nobody With 00.00%");
         EXPECT_EQ(s.Row(21), Blanks(20) + "Record High Score Was Nobody With 00.00%");
         EXPECT_EQ(s.Row(23), Blanks(31) + anyKeyPrompt);
       },
       " "},
      {"3", [&](const CallerScreen& s) { return ShowsAt(s, 32, 23, anyKeyPrompt); },
       [&](const CallerScreen& s) {
         const int column = DailyChampsTitleColumn(today.month);
         EXPECT_EQ(s.Row(1), Blanks(column - 1) + "* " + today.monthName + " Daily Champs *");
         EXPECT_EQ(s.Foreground(column + 2, 1), 14);
         EXPECT_EQ(s.Row(3), "       Day  Player               Score   Day  Player               Score");
         EXPECT_EQ(s.Row(6), Blanks(7) + "1st  Nobody Yet           00.00%" + Blanks(2) +
                                 "2nd  Nobody Yet           00.00%");
         // Seven blanks put the day at column 8; "1st" and two blanks lead to the name at 13, and
         // the name's 21 cells to the score at 34.
         EXPECT_EQ(s.Foreground(8, 6), 15);
         EXPECT_EQ(s.Foreground(13, 6), 14);
         EXPECT_EQ(s.Foreground(34, 6), 12);
         EXPECT_EQ(s.Row(23), Blanks(31) + anyKeyPrompt);
       },
       " "},
      {"4", [](const CallerScreen& s) { return ShowsAt(s, 34, 23, "More [Y/N] ?"); },
       [](const CallerScreen& s) {
         EXPECT_EQ(s.Row(4), Blanks(3) + std::string(74, '\xDC'));
         for (size_t i = 0; i < kHelpLines.size(); ++i) EXPECT_EQ(s.Row(6 + static_cast<int>(i)), kHelpLines[i]);
         EXPECT_EQ(s.Foreground(1, 6), 12);
         EXPECT_EQ(s.Foreground(1, 7), 15);
         EXPECT_EQ(s.Row(10), "");
         EXPECT_EQ(s.Foreground(34, 23), 15);
         // "More [Y/N] ?" starts at column 34, which places the Y at 40.
         EXPECT_EQ(s.Foreground(40, 23), 14);  // "Y/N"
       },
       "n"},
  };

  DoorCaller call;
  ASSERT_TRUE(call.WaitFor(MenuShown)) << call.Dump();
  // The viewers are visited within a single call, so each one is also opened from a menu that was
  // redrawn after another screen.
  for (const Viewer& viewer : viewers) {
    SCOPED_TRACE(std::string("menu key ") + viewer.key);
    call.Keys(viewer.key);
    ASSERT_TRUE(call.WaitFor(viewer.shown)) << call.Dump();
    // The old menu has to be gone here. WaitFor tests the screen before feeding any byte, so a
    // menu still standing would satisfy the wait after the leave key at once.
    EXPECT_FALSE(MenuShown(call.Screen())) << call.Dump();
    viewer.check(call.Screen());
    call.Keys(viewer.leave);
    ASSERT_TRUE(call.WaitFor(MenuShown)) << call.Dump();
    ExpectMenuLayout(call.Screen());
  }
  call.Keys("5");
  EXPECT_EQ(call.End(), 0) << call.Dump();
}

TEST(BlackBoxMenu, QuitShowsTheBoardsNameAndEndsWithZero) {
  ScratchDir dir;
  // A name other than the default shows that the farewell takes it from the configuration.
  WriteInstallation({.bbsName = "Harbour Light BBS"});
  DoorCaller call;
  ASSERT_TRUE(call.WaitFor(MenuShown)) << call.Dump();
  call.Keys("5");
  ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) { return ShowsAt(s, 1, 3, "Returning To Harbour Light BBS..."); }))
      << call.Dump();
  // End feeds the remaining output, so the rows and colours below are those of the final screen.
  EXPECT_EQ(call.End(), 0) << call.Dump();
  const CallerScreen& s = call.Screen();
  EXPECT_EQ(s.Row(3), "Returning To Harbour Light BBS...");
  EXPECT_EQ(s.Foreground(1, 3), 14);
  // "Returning To " takes 13 cells, so the board's name starts at 14; its 17 characters end at 30,
  // just before the dots.
  EXPECT_EQ(s.Foreground(14, 3), 12);
  EXPECT_EQ(s.Foreground(31, 3), 12);  // the dots
  EXPECT_NE(s.Row(1), "");             // the product's banner
  EXPECT_EQ(s.Foreground(1, 1), 15);
  EXPECT_EQ(s.Row(2), "");
}

// A caller who has finished today, with no day he may make up.
struct FinishedCaller {
  // name becomes part of the test's name, so it has to be unique among the cases and made of
  // letters and digits.
  const char* name;
  int makeUpDaysPerDay;
  bool everyDayFinished;  // else only today
};

// GoogleTest finds this by its name and uses it to print the parameter in reports, in place of the
// struct's raw bytes.
void PrintTo(const FinishedCaller& c, std::ostream* os) { *os << c.name; }

class BlackBoxFinishedToday : public testing::TestWithParam<FinishedCaller> {};

// Covers two ways of having no day left: earlier days are open but the allowance of make-up days
// is 0, or two are allowed but every day up to today is finished.
TEST_P(BlackBoxFinishedToday, IsToldToComeBackTomorrowAndTheRecordStaysAsItWas) {
  const FinishedCaller& c = GetParam();
  constexpr int kQuestionsPerDay = 10;
  ScratchDir dir;
  WriteInstallation({.questionsPerDay = kQuestionsPerDay, .makeUpDaysPerDay = c.makeUpDaysPerDay});
  Topic topic;
  TopicClear(topic);
  SetTopicName(topic, "Rivers");
  QuestionText question;
  question.lines[0] = "The Nile flows into the";
  question.lines[1] = "Mediterranean Sea.";
  question.kind = kKindTrueFalse;
  question.trueFalse = 'T';
  TopicAddQuestion(topic, question);
  // The topic file holds a playable question, so the refusal cannot be put down to a lack of
  // questions.
  WriteTopicFile("QUIZALMA.TOP", &topic, 1);

  const int today = HostToday().day;
  PlayerRecord record;
  // The name is the DOOR.SYS caller's first and last name in capitals, the form in which the door
  // itself stores players.
  InitNewPlayerRecord(record, "MARY SMITH", today);
  // On the 14th this fills days 1 to 14 when every day is finished, otherwise only day 14. All ten
  // questions count as answered, which leaves nothing of a day to continue.
  for (int day = c.everyDayFinished ? 1 : today; day <= today; ++day) {
    SetDayStarted(record, day, 1);
    SetDayAnswered(record, day, kQuestionsPerDay);
    SetDayRight(record, day, kQuestionsPerDay);
    SetDayPercent(record, day, 100.0);
  }
  SetDaysPlayed(record, static_cast<int16_t>(today));
  // Kept in step with the days filled above: on the 14th it is 140 for the caller with every day
  // finished, 10 for the other.
  SetMonthRight(record, static_cast<int16_t>(kQuestionsPerDay * (c.everyDayFinished ? today : 1)));
  SetMonthPercent(record, 100.0);
  // Keeps the record's bytes as written, for the comparison after the call.
  const std::string stored(reinterpret_cast<const char*>(record.bytes), sizeof record.bytes);
  WriteFile("QUIZALMA.DAT", stored);

  DoorCaller call;
  ASSERT_TRUE(call.WaitFor(MenuShown)) << call.Dump();
  call.Keys("1");
  const std::string rule(34, '\xC4');
  // Waits for the last line of text and for the rule under it, so that rows 9 to 13 are complete
  // when they are compared.
  auto refusalShown = [&](const CallerScreen& s) {
    return ShowsAt(s, 26, 12, "     Try Again Tomorrow.") && ShowsAt(s, 24, 13, rule);
  };
  ASSERT_TRUE(call.WaitFor(refusalShown)) << call.Dump();
  const CallerScreen& s = call.Screen();
  EXPECT_EQ(s.Row(9), Blanks(23) + rule);
  EXPECT_EQ(s.Row(10), Blanks(23) + "You Have Already Played Today, And");
  EXPECT_EQ(s.Row(11), Blanks(23) + "There Are No Extra Days Remaining.");
  EXPECT_EQ(s.Row(12), Blanks(25) + "     Try Again Tomorrow.");
  EXPECT_EQ(s.Row(13), Blanks(23) + rule);
  EXPECT_EQ(s.Foreground(24, 10), 14);
  EXPECT_EQ(s.Foreground(24, 9), 7);
  EXPECT_NE(s.Row(7), "");  // the title logo
  EXPECT_EQ(s.Row(14), "");

  // One key leaves the notice, and the door then returns to the board instead of to the menu.
  call.Keys(" ");
  ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) { return ShowsAt(s, 1, 3, "Returning To Test Point BBS..."); }))
      << call.Dump();
  EXPECT_EQ(call.End(), 0) << call.Dump();
  // The door has ended by now, so this is the file's final state. A refused caller must leave
  // every byte of the record as it was, counters and last day included.
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlackBoxFinishedToday,
    testing::Values(FinishedCaller{"NoMakeUpDaysAllowed", 0, false}, FinishedCaller{"EveryDaySoFarFinished", 2, true}),
    [](const testing::TestParamInfo<FinishedCaller>& info) { return std::string(info.param.name); });

}  // namespace
