// The statistics screen, the topic panel frame, the message screen and the
// output helpers, checked as cells of the local screen.
#include <gtest/gtest.h>

#include <string>

#include "door/console.h"
#include "door/session.h"
#include "game/data_files.h"
#include "game/records.h"
#include "game/screens.h"
#include "game/state.h"
#include "pc/clock.h"
#include "pc/text_screen.h"
#include "tests/doubles/fake_clock.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// Each test starts from the same known state: a fresh player on day 22 of March, with data files
// prepared anew. The scratch directory is a member, so it is constructed before SetUp runs and
// PrepareDataFiles already has it in place.
class StatsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDoorLocal();
    PrepareDataFiles();
    // The remaining counts below are taken from this figure: with 4 answered the screen must show
    // 6. Today and PlayDay start equal, and tests that move PlayDay leave Today at 22.
    GameSettings.QuestionsPerDay = 10;
    GameDate.MonthName = "March";
    GameDate.Today = 22;
    Game.PlayDay = 22;
    InitNewPlayerRecord(Game.CurrentPlayer, "JOHN DOE", 22);
  }
  ScratchDir dir;
};

TEST_F(StatsScreen, DrawsTheFrameAndLabels) {
  DrawStatsScreen();
  for (int column = 1; column <= 43; ++column) {
    EXPECT_EQ(LocalChar(column, 2), 220);
    EXPECT_EQ(LocalChar(column, 23), 223);
  }
  // Heading rows are filled with character 254 wherever the title leaves room, so both ends are
  // probed rather than the whole row.
  for (int row : {3, 11, 17}) {
    EXPECT_EQ(LocalChar(1, row), 222);
    for (int column = 2; column <= 4; ++column) EXPECT_EQ(LocalChar(column, row), 254);
    EXPECT_EQ(LocalChar(41, row), 254);
    EXPECT_EQ(LocalChar(42, row), 176);
    EXPECT_EQ(LocalChar(43, row), 221);
  }
  ExpectLocalText(5, 3, "Player Statistics ", 14);
  ExpectLocalText(5, 11, "Overall Statistics", 14);
  ExpectLocalText(5, 17, "Daily Statistics", 14);
  // "Daily Statistics" has 16 characters and starts in column 5, so it ends in column 20 and the
  // filler must resume in 21.
  EXPECT_EQ(LocalChar(21, 17), 254);
  // Separator rows are checked across the full frame: 3 cells, a rule of 37 and 3 more make the 43
  // columns of the top and bottom edges.
  for (int row : {4, 10, 12, 16, 18, 22}) {
    EXPECT_EQ(LocalCells(1, row, 3), "\xDE\xB0 ");
    EXPECT_EQ(LocalCells(4, row, 37), std::string(37, '\xC4'));
    EXPECT_EQ(LocalCells(41, row, 3), " \xB0\xDD");
    EXPECT_EQ(LocalAttr(4, row), 7);
  }
  struct Label {
    int column, row;
    std::string text;
  };
  const Label labels[] = {
      {4, 5, "Name:"},           {4, 6, "Day :"},
      {28, 6, "Time  In: "},     {4, 7, "Days Played:"},
      {28, 7, "Time Out: "},     {4, 8, "Today's High:"},
      {4, 9, "Player's Name:"},  {4, 13, "Questions Answered:"},
      {4, 14, "Questions Right:"}, {26, 14, "Average:"},
      {4, 15, "Questions Wrong:"}, {4, 19, "Questions Answered:"},
      {27, 19, "Remaining:"},    {4, 20, "Questions Right:"},
      {26, 20, "Average:"},      {4, 21, "Questions Wrong:"},
  };
  // The border cells are checked on each label's row too, so a label written too far left or right
  // cannot eat into the frame unnoticed.
  for (const Label& label : labels) {
    ExpectLocalText(label.column, label.row, label.text, 14);
    EXPECT_EQ(LocalCells(1, label.row, 2), "\xDE\xB0");
    EXPECT_EQ(LocalCells(42, label.row, 2), "\xB0\xDD");
  }
}

TEST_F(StatsScreen, TitleLogoSitsRightOfTheFrameInItsThreeColours) {
  DrawStatsScreen();
  int logoCells = 0;
  for (int row = 2; row <= 4; ++row) {
    for (int column = 44; column <= 80; ++column) {
      // Blanks are skipped because their colour cannot be seen; the count keeps an empty logo from
      // passing, since it must exceed 60 cells over the three rows.
      if (LocalChar(column, row) == ' ') continue;
      ++logoCells;
      const int attr = LocalAttr(column, row);
      EXPECT_TRUE(attr == 7 || attr == 14 || attr == 15) << column << "," << row;
    }
  }
  EXPECT_GT(logoCells, 3 * 20);
  EXPECT_NE(LocalRow(3).find("Q U I Z  A L M A N A C"), std::string::npos);
}

struct DayText {
  int day;
  const char* text;
};
// The values cover the endings that are easy to get wrong: 22 takes "nd", 1 and 31 take "st", but
// 11 takes "th".
class StatsDayText : public StatsScreen, public ::testing::WithParamInterface<DayText> {};

TEST_P(StatsDayText, ShowsTheMonthAndOrdinalDay) {
  // Only PlayDay changes while GameDate.Today stays at 22, so the date shown has to follow the day
  // being played.
  Game.PlayDay = static_cast<int16_t>(GetParam().day);
  DrawStatsScreen();
  ShowStats();
  ExpectLocalText(10, 6, GetParam().text, 15);
  // The cell just after the text must be blank, which catches leftovers or a second suffix. "March
  // 1st" has 9 characters, so column 19 is tested.
  EXPECT_EQ(LocalChar(10 + static_cast<int>(std::string(GetParam().text).size()), 6), ' ');
}

INSTANTIATE_TEST_SUITE_P(Days, StatsDayText,
                         ::testing::Values(DayText{22, "March 22nd"}, DayText{11, "March 11th"},
                                           DayText{31, "March 31st"}, DayText{1, "March 1st"}));

TEST_F(StatsScreen, ShowsPlayerTimesAndTheDaysChampion) {
  // The champion goes into the file under day 22, the same day as PlayDay, before the screen is
  // drawn, so ShowStats can find the entry for the day being shown.
  ChampionsRecord champions = ReadChampions();
  SetChampionName(champions, 22, "MARY ANN");
  SetChampionScoreText(champions, 22, "90.00%");
  WriteChampions(champions);
  SetDaysPlayed(Game.CurrentPlayer, 7);
  // Five minutes in milliseconds. With an hour allowed, the screen must show 5 used and 55 left.
  ClockTestAdvance(5 * 60 * 1000);

  DrawStatsScreen();
  ShowStats();
  ExpectLocalText(10, 5, "JOHN DOE", 15);
  ExpectLocalText(38, 6, "5", 15);
  EXPECT_EQ(LocalChar(39, 6), ' ');
  ExpectLocalText(17, 7, "7", 15);
  ExpectLocalText(38, 7, "55", 15);
  ExpectLocalText(18, 8, "90.00%", 15);
  ExpectLocalText(19, 9, "MARY ANN", 15);
}

TEST_F(StatsScreen, AveragesStartAtZeroWithNoAnswers) {
  // Stale averages are stored without any right or wrong answers behind them. Both must be
  // displayed as zero, but only the month's stored value is reset; the day's 33.0 survives.
  SetMonthPercent(Game.CurrentPlayer, 50.0);
  SetDayPercent(Game.CurrentPlayer, 22, 33.0);
  DrawStatsScreen();
  ShowStats();
  ExpectLocalText(35, 14, "00.00%", 15);
  ExpectLocalText(35, 20, "00.00%", 15);
  ExpectLocalText(24, 13, "0", 15);
  ExpectLocalText(38, 19, "10", 15);
  EXPECT_EQ(MonthPercent(Game.CurrentPlayer), 0.0);
  EXPECT_EQ(DayPercent(Game.CurrentPlayer, 22), 33.0);  // left as it was
}

TEST_F(StatsScreen, ThreeRightAndOneWrongGiveSeventyFivePercent) {
  PlayerRecord& player = Game.CurrentPlayer;
  SetMonthRight(player, 3);
  SetMonthWrong(player, 1);
  // The day's answered count is stored apart from right and wrong and has to be set as well: it
  // drives both the answered field and the remaining one, 10 - 4 = 6. The average is 3 of 4, or
  // 75%.
  SetDayAnswered(player, 22, 4);
  SetDayRight(player, 22, 3);
  SetDayWrong(player, 22, 1);
  DrawStatsScreen();
  ShowScores();
  ExpectLocalText(24, 13, "4", 15);
  ExpectLocalText(21, 14, "3", 15);
  ExpectLocalText(21, 15, "1", 15);
  ExpectLocalText(35, 14, "75.00%", 15);
  ExpectLocalText(24, 19, "4", 15);
  ExpectLocalText(38, 19, "6 ", 15);
  ExpectLocalText(21, 20, "3", 15);
  ExpectLocalText(21, 21, "1", 15);
  ExpectLocalText(35, 20, "75.00%", 15);
  EXPECT_EQ(MonthPercent(player), 75.0);
  EXPECT_EQ(DayPercent(player, 22), 75.0);
}

TEST_F(StatsScreen, DayAverageWithoutAnAnsweredCountComesFromRightAndWrong) {
  // The answered count stays 0 here, so dividing by it would fail; 1 right out of 1 + 1 gives the
  // expected 50%.
  SetDayRight(Game.CurrentPlayer, 22, 1);
  SetDayWrong(Game.CurrentPlayer, 22, 1);
  DrawStatsScreen();
  ShowScores();
  ExpectLocalText(35, 20, "50.00%", 15);
  EXPECT_EQ(DayPercent(Game.CurrentPlayer, 22), 50.0);
}

TEST_F(StatsScreen, RemainingFieldIsBlankedBeforeItShrinks) {
  DrawStatsScreen();
  ShowScores();
  ExpectLocalText(38, 19, "10", 15);
  SetDayAnswered(Game.CurrentPlayer, 22, 1);
  SetDayWrong(Game.CurrentPlayer, 22, 1);
  ShowScores();
  // Going from "10" to "9" shortens the number. If the field were not blanked first, the old zero
  // would stay and read as "90".
  EXPECT_EQ(LocalCells(38, 19, 2), "9 ");
  ExpectLocalText(35, 20, "00.00%", 15);
}

TEST_F(StatsScreen, DayPanelIsRewrittenForAMakeUpDay) {
  // Day 22 is given two-digit counts first, so that the shorter figures of day 5 have something to
  // leave behind if a field is not cleared.
  SetDayAnswered(Game.CurrentPlayer, 22, 10);
  SetDayRight(Game.CurrentPlayer, 22, 10);
  SetDaysPlayed(Game.CurrentPlayer, 12);
  DrawStatsScreen();
  ShowStats();
  ExpectLocalText(24, 19, "10", 15);

  ChampionsRecord champions = ReadChampions();
  SetChampionName(champions, 5, "AL");  // the record kept in memory is shown
  SetChampionScoreText(champions, 5, "100.00%");
  // The changed record is handed over without being written to the file, so "AL" can only appear
  // if the panel uses the kept copy.
  KeepDayPanelChampions(champions);
  Game.PlayDay = 5;
  SetDaysPlayed(Game.CurrentPlayer, 13);
  SetDayAnswered(Game.CurrentPlayer, 5, 2);
  SetDayRight(Game.CurrentPlayer, 5, 1);
  SetDayWrong(Game.CurrentPlayer, 5, 1);
  RefreshDayPanel();
  // Fields are compared at a fixed width, trailing blanks included, because the new texts are
  // shorter than those of day 22.
  EXPECT_EQ(LocalCells(10, 6, 15), "March 5th      ");
  ExpectLocalText(17, 7, "13", 15);
  EXPECT_EQ(LocalCells(18, 8, 7), "100.00%");
  EXPECT_EQ(LocalCells(19, 9, 21), "AL" + std::string(19, ' '));
  EXPECT_EQ(LocalCells(24, 19, 3), "2  ");
  EXPECT_EQ(LocalCells(38, 19, 2), "8 ");
  EXPECT_EQ(LocalCells(21, 20, 3), "1  ");
  EXPECT_EQ(LocalCells(21, 21, 3), "1  ");
  ExpectLocalText(35, 20, "50.00%", 15);
  EXPECT_EQ(DayPercent(Game.CurrentPlayer, 5), 50.0);
}

TEST_F(StatsScreen, TimesChangeOnlyWhenTheMinutesLeftChange) {
  DrawStatsScreen();
  ShowStats();
  // RefreshTimes compares against this value, so the test sets it to the minutes already on screen
  // before moving the clock.
  Game.LastMinutesShown = DoorMinutesLeft();
  ClockTestAdvance(30 * 1000);
  // Each cell takes two bytes, the character and then its attribute, so 24 rows of 80 cells make
  // 24 * 160 bytes.
  const std::string before(reinterpret_cast<const char*>(TextScreen.video), 24 * 160);
  RefreshTimes();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(TextScreen.video), 24 * 160), before);

  // Together with the earlier 30 seconds, 31.5 minutes have passed. The 28.5 remaining count as 29
  // and the time used as 31, so the two still add up to 60.
  ClockTestAdvance(31 * 60 * 1000);  // 60 minutes allowed: 29 left, 31 used
  RefreshTimes();
  EXPECT_EQ(Game.LastMinutesShown, 29);
  ExpectLocalText(38, 6, "31", 15);
  ExpectLocalText(38, 7, "29", 15);
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if ((row == 6 || row == 7) && column >= 38 && column <= 40) continue;
      // Only the character byte of each cell is compared. Row 6, column 41 gives ((5 * 80) + 40) *
      // 2 = 880.
      const size_t at = ((row - 1) * 80 + (column - 1)) * 2;
      ASSERT_EQ(TextScreen.video[at], static_cast<uint8_t>(before[at])) << column << "," << row;
    }
  }
}

TEST_F(StatsScreen, TopicPanelFrame) {
  DrawTopicPanel();
  ExpectLocalText(56, 6, "TRIVIA TOPIC", 12);
  ExpectLocalText(56, 7, std::string(12, '\xC4'), 7);
  for (int row : {10, 21})
    ExpectLocalText(45, row, "\xDE\xB0" + std::string(30, '\xFE') + "\xB0\xDD", 7);
}

class ScreenHelpers : public ::testing::Test {
 protected:
  void SetUp() override { TestDoorLocal(); }
};

TEST_F(ScreenHelpers, MessageScreenFramesThreeLines) {
  // The block fills rows 6 to 13, so rows 5 and 14 must stay empty. The lower rule is 34 wide from
  // column 24 and ends in 57, which leaves the cursor in 58.
  ShowMessageScreen("   Monthly Maintenence Is Being", "           Performed...",
                    "           Please Wait.");
  ExpectLocalText(24, 9, std::string(34, '\xC4'), 7);
  ExpectLocalText(24, 10, "   Monthly Maintenence Is Being", 14);
  ExpectLocalText(24, 11, "           Performed...", 14);
  ExpectLocalText(24, 12, "           Please Wait.", 14);
  ExpectLocalText(24, 13, std::string(34, '\xC4'), 7);
  EXPECT_EQ(LocalChar(27, 6), 176);
  EXPECT_EQ(LocalAttr(27, 6), 7);
  EXPECT_NE(LocalRow(7).find("Q U I Z"), std::string::npos);
  EXPECT_EQ(LocalRow(5), "");
  EXPECT_EQ(LocalRow(14), "");
  EXPECT_EQ(LocalCursorColumn(), 58);
  EXPECT_EQ(LocalCursorRow(), 13);
}

TEST_F(ScreenHelpers, ParkCursorLeavesABlackBlankAt78Row22) {
  // An "X" is put in the parking cell and the cursor moved away, so neither the blank nor the
  // final position can be there by chance.
  DoorGotoXY(78, 22);
  DoorWrite("X");
  DoorGotoXY(1, 1);
  ParkCursor();
  EXPECT_EQ(LocalChar(78, 22), ' ');
  EXPECT_EQ(LocalAttr(78, 22), 0);
  EXPECT_EQ(LocalCursorColumn(), 78);
  EXPECT_EQ(LocalCursorRow(), 22);
}

TEST_F(ScreenHelpers, WriteNumberHasNoPadding) {
  // The cases include both ends of the 16-bit range; -32768 matters because its positive
  // counterpart does not fit in int16_t.
  const struct {
    int16_t value;
    const char* text;
  } cases[] = {{0, "0"}, {7, "7"}, {-5, "-5"}, {32767, "32767"}, {-32768, "-32768"}};
  for (const auto& c : cases) {
    DoorClearScreen();
    WriteNumber(c.value);
    EXPECT_EQ(LocalRow(1), c.text);
  }
}

TEST_F(ScreenHelpers, SetColorsSetsForegroundAndBackground) {
  // Two different values are used, so exchanged arguments would be noticed.
  SetColors(14, 4);
  DoorWrite("A");
  EXPECT_EQ(LocalForeground(1, 1), 14);
  EXPECT_EQ(LocalBackground(1, 1), 4);
}

}  // namespace
