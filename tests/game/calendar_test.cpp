// Today's date, the daily entry gate and the make-up calendar.
#include <gtest/gtest.h>

#include <string>

#include "door/console.h"
#include "door/session.h"
#include "game/admission.h"
#include "game/calendar.h"
#include "game/data_files.h"
#include "game/game_date.h"
#include "game/records.h"
#include "game/screens.h"
#include "game/state.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/game/key_waits.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

// Gives 0 for Sunday to 6 for Saturday. January and February count as part of the year before, so
// that a leap day comes last in its year and the offsets hold for all years. For 10 April 2026:
// 2026 + 506 - 20 + 5 + 5 + 10 = 2532, and 2532 % 7 = 5, a Friday.
uint8_t WeekdayOf(int year, int month, int day) {
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  return static_cast<uint8_t>(
      (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7);
}

// The DOS date carries its own weekday, so it is computed to match the date. The game date does
// not change until something reads the clock again.
void SetToday(int year, int month, int day) {
  ClockTestSet(DosDate{static_cast<uint16_t>(year), static_cast<uint8_t>(month),
                       static_cast<uint8_t>(day), WeekdayOf(year, month, day)},
               DosTime{10, 0, 0, 0});
}

// Where the calendar writes a day's number (the mark follows it).
struct DayCell {
  int column, row;
};

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDoorLocal();
    PrepareDataFiles();
    // The tests build on these numbers: a day is finished at 10 answers, and two extra days may be
    // used per day.
    GameSettings.QuestionsPerDay = 10;
    GameSettings.MakeUpDaysPerDay = 2;
    GameSettings.GameBbsName = "Test BBS";
    Game.PlayerName = "JOHN DOE";
  }
  // Friday the 10th of April 2026: day 1 finished, day 2 unfinished, day 3
  // missed, day 10 (today) finished.
  void FridayTheTenth() {
    SetToday(2026, 4, 10);
    ReadGameDate();
    PlayerRecord& player = Game.CurrentPlayer;
    // The record is initialised before anything else is set, as a later initialisation would
    // discard the days.
    InitNewPlayerRecord(player, "JOHN DOE", 1);
    FinishDay(1);
    SetDayStarted(player, 2, 1);
    SetDayAnswered(player, 2, 3);
    SetDayStarted(player, 10, 1);
    FinishDay(10);
    // Set to match the three days started: 1, 2 and 10.
    SetDaysPlayed(player, 3);
  }
  void FinishDay(int day) {
    SetDayStarted(Game.CurrentPlayer, day, 1);
    // Ten answers are exactly the questions per day set in SetUp; one fewer would leave the day
    // unfinished.
    SetDayAnswered(Game.CurrentPlayer, day, 10);
    SetDayRight(Game.CurrentPlayer, day, 10);
  }
  // The player as stored in the player file, then the state of a new visit.
  void StoreAsExistingPlayer() {
    // With NewPlayer set, each call adds a player to the file, so a second one gets index 1. The
    // state in memory is then blanked, and whatever a test finds there after AdmitPlayer was read
    // back from the file.
    Game.NewPlayer = true;
    StorePlayer();
    Game.CurrentPlayer = PlayerRecord{};
    Game.NewPlayer = false;
    Game.PlayerIndex = 0;
  }
  ScratchDir dir;
};

struct DateCase {
  int year, month, day;
  int daysInMonth;
  const char* monthName;
};
class GameDateTest : public CalendarTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(GameDateTest, FillsTheDateFromTheSystem) {
  const DateCase& c = GetParam();
  SetToday(c.year, c.month, c.day);
  ReadGameDate();
  EXPECT_EQ(GameDate.Today, c.day);
  // The day to be played starts out as today; only choosing a make-up day changes it.
  EXPECT_EQ(Game.PlayDay, c.day);
  EXPECT_EQ(GameDate.Month, c.month);
  EXPECT_EQ(GameDate.Year, c.year);
  EXPECT_EQ(GameDate.Weekday, WeekdayOf(c.year, c.month, c.day));
  EXPECT_EQ(GameDate.DaysInMonth, c.daysInMonth);
  EXPECT_EQ(GameDate.MonthName, c.monthName);
}

// The February cases cover the leap year rule: 2024 and 2000 have 29 days, while 2023 and 1900,
// divisible by 100 but not by 400, have 28.
INSTANTIATE_TEST_SUITE_P(
    Months, GameDateTest,
    ::testing::Values(DateCase{2026, 1, 31, 31, "January"}, DateCase{2024, 2, 10, 29, "February"},
                      DateCase{2023, 2, 1, 28, "February"}, DateCase{1900, 2, 3, 28, "February"},
                      DateCase{2000, 2, 29, 29, "February"}, DateCase{2026, 4, 10, 30, "April"},
                      DateCase{2026, 9, 5, 30, "September"},
                      DateCase{2026, 12, 16, 31, "December"}));

// Another month than today's, for reading the files of the month they belong
// to: its number, name and length; today's day is kept.
TEST_P(GameDateTest, IsSetToAnotherMonthByItsName) {
  const DateCase& c = GetParam();
  SetToday(2026, 12, 16);
  ReadGameDate();
  ASSERT_EQ(MonthNumber(c.monthName), c.month);
  // December has 31 days, so a length left over from the clock's date would show up in the shorter
  // months.
  SetGameDateMonth(MonthNumber(c.monthName), c.year);
  EXPECT_EQ(GameDate.Month, c.month);
  EXPECT_EQ(GameDate.MonthName, c.monthName);
  EXPECT_EQ(GameDate.Year, c.year);
  EXPECT_EQ(GameDate.DaysInMonth, c.daysInMonth);
  EXPECT_EQ(GameDate.Today, 16);
}

TEST(GameDateMonth, ANameThatIsNoMonthIsNone) {
  // Only the full name in its exact spelling counts; 0 can mean "none" because months are numbered
  // from 1.
  for (const char* name : {"", "january", "Janvier", "December ", "Sept"}) EXPECT_EQ(MonthNumber(name), 0) << name;
}

TEST_F(CalendarTest, FridayTheTenthStartsOnWednesdayAtColumn62) {
  FridayTheTenth();
  // The answer is queued before the call, because ShowCalendar asks its question and waits for the
  // key before it returns.
  KeyboardTestType("N");
  ShowCalendar();
  // A cell is 4 columns wide from column 49 on, with a two-digit number, the mark and a border. A
  // single digit stands at 50 + 4 * weekday, so Wednesday (3) gives 62; "10" on a Friday (5)
  // starts at 49 + 20 = 69.
  ExpectLocalText(62, 13, "1", 15);
  ExpectLocalText(66, 13, "2", 15);
  ExpectLocalText(74, 13, "4", 15);
  ExpectLocalText(50, 14, "5", 15);   // Sunday starts the second row
  ExpectLocalText(69, 14, "10", 15);  // two digits end where one digit does
  ExpectLocalText(73, 14, "11", 15);
  ExpectLocalText(49, 17, "26", 15);
  ExpectLocalText(65, 17, "30", 15);
  // April 2026 needs only rows 13 to 17, but the sixth row is still drawn, with empty cells.
  EXPECT_EQ(LocalCells(49, 18, 27), "   \xBA   \xBA   \xBA   \xBA   \xBA   \xBA   ");
  for (int day = 11; day <= 30; ++day) {
    // Day 11 has index 6, which gives column 49 + 24 = 73 in row 14; day 12 has index 7 and starts
    // row 15 at column 49.
    const int index = day - 11 + 6;  // 11 is a Saturday (weekday 6)
    const DayCell cell{49 + 4 * (index % 7), 14 + index / 7};
    EXPECT_EQ(LocalCells(cell.column, cell.row, 3), std::to_string(day) + "u") << day;
    EXPECT_EQ(LocalAttr(cell.column + 2, cell.row), 5) << day;
  }
}

TEST_F(CalendarTest, MarksEachDayByItsProgress) {
  FridayTheTenth();
  // Twelve answers against a setting of 10 must still count as finished, so the number may not be
  // compared for equality.
  SetDayAnswered(Game.CurrentPlayer, 10, 12);  // more than a lowered setting asks
  KeyboardTestType("N");
  ShowCalendar();
  // The mark stands two columns behind the start of the cell: for day 1, a Wednesday, 49 + 12 + 2
  // = 63.
  const struct {
    DayCell cell;
    char mark;
    int color;
  } cases[] = {
      {{63, 13}, 'd', 14},  // day 1: all questions answered
      {{67, 13}, 'l', 12},  // day 2: started, not finished
      {{71, 13}, 'm', 2},   // day 3: never started
      {{71, 14}, 'd', 14},  // day 10: today, finished
      {{75, 14}, 'u', 5},   // day 11: after today
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocalChar(c.cell.column, c.cell.row), c.mark) << c.cell.column << "," << c.cell.row;
    EXPECT_EQ(LocalAttr(c.cell.column, c.cell.row), c.color);
  }
}

TEST_F(CalendarTest, DrawsFrameLegendAndQuestion) {
  FridayTheTenth();
  // One of the two extra days is used, which leaves the 1 expected in row 8.
  SetMakeUpDaysUsedToday(Game.CurrentPlayer, 1);
  DoorGotoXY(44, 6);
  DoorWrite("XX");
  KeyboardTestType("N");
  ShowCalendar();
  EXPECT_EQ(LocalChar(44, 6), 'X');  // the side panel is cleared from column 45
  EXPECT_EQ(LocalChar(45, 6), ' ');
  ExpectLocalText(48, 10, "\xD6" + std::string(27, '\xC4') + "\xB7", 7);
  ExpectLocalText(48, 11, "\xBA", 7);
  ExpectLocalText(49, 11, "Sun Mon Tue Wed Thu Fri Sat", 14);
  ExpectLocalText(76, 11, "\xBA", 7);
  std::string middle = "\xC7", bottom = "\xD3", empty = "\xBA";
  // Six cells end in a junction and the seventh in the frame's corner or edge: 7 * 3 + 6 = 27
  // columns, and 29 with both sides.
  for (int cell = 0; cell < 6; ++cell) {
    middle += "\xC4\xC4\xC4\xD2";
    bottom += "\xC4\xC4\xC4\xD0";
  }
  middle += "\xC4\xC4\xC4\xB6";
  bottom += "\xC4\xC4\xC4\xBD";
  ExpectLocalText(48, 12, middle, 7);
  ExpectLocalText(48, 19, bottom, 7);
  EXPECT_EQ(LocalCells(48, 18, 29), "\xBA   \xBA   \xBA   \xBA   \xBA   \xBA   \xBA   \xBA");
  ExpectLocalText(47, 20, "l ", 12);
  ExpectLocalText(49, 20, "= Unfinished - ", 15);
  ExpectLocalText(64, 20, "u", 5);
  ExpectLocalText(65, 20, " = Unplayable", 15);
  ExpectLocalText(47, 21, "d", 14);
  ExpectLocalText(48, 21, " = Day Played - ", 15);
  ExpectLocalText(64, 21, "m", 2);
  ExpectLocalText(65, 21, " = Day Missed", 15);
  ExpectLocalText(53, 8, "1", 12);
  ExpectLocalText(54, 8, "  Extra Days Left", 15);
  ExpectLocalText(50, 9, "Play An Extra Day?", 14);
  ExpectLocalText(68, 9, "  [", 7);
  ExpectLocalText(71, 9, "Y/N", 15);
  ExpectLocalText(74, 9, "]", 7);
}

struct MonthShape {
  int year, month, today;
  int lastDay;
  // The column is that of the first digit, so day 1 is at 50 + 4 * weekday and the last day at 49
  // + 4 * weekday. In February 2024, day 1 is a Thursday (4) at 66; day 29 has index 28 + 4 = 32,
  // which is column 65 in row 13 + 32 / 7 = 17.
  DayCell first, last;
  int lastRow;
};
class CalendarShape : public CalendarTest, public ::testing::WithParamInterface<MonthShape> {};

TEST_P(CalendarShape, FillsTheMonthsCells) {
  const MonthShape& c = GetParam();
  // Only the clock is set here and GameDate is not read, so the month drawn must be fetched by
  // ShowCalendar itself.
  SetToday(c.year, c.month, c.today);
  InitNewPlayerRecord(Game.CurrentPlayer, "JOHN DOE", c.today);
  KeyboardTestType("N");
  ShowCalendar();
  EXPECT_EQ(LocalCells(c.first.column, 13, 1), "1");
  EXPECT_EQ(LocalCells(c.last.column, c.last.row, 3), std::to_string(c.lastDay) + "u");
  for (int row = 13; row <= 18; ++row) {
    const std::string cells = LocalCells(49, row, 27);
    const bool hasDays = cells.find_first_of("0123456789") != std::string::npos;
    // Rows past the last week must hold no digit at all, and the day after the last one must not
    // appear in any row.
    EXPECT_EQ(hasDays, row <= c.lastRow) << "row " << row;
    EXPECT_EQ(cells.find(std::to_string(c.lastDay + 1)), std::string::npos) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Months, CalendarShape,
    ::testing::Values(
        // February of a leap year: 1 on Thursday, 29 cells.
        MonthShape{2024, 2, 10, 29, {66, 13}, {65, 17}, 17},
        // February of another year: 1 on Wednesday, 28 cells.
        MonthShape{2023, 2, 10, 28, {62, 13}, {57, 17}, 17},
        // Starts on a Saturday with 31 days: rows 13 to 18.
        MonthShape{2026, 8, 1, 31, {74, 13}, {53, 18}, 18},
        // Starts on a Sunday with 28 days: rows 13 to 16.
        MonthShape{2026, 2, 1, 28, {50, 13}, {73, 16}, 16}));

TEST_F(CalendarTest, IsDrawnAgainWithTheStatisticsAfterTheSysopsChat) {
  FridayTheTenth();
  DrawStatsScreen();
  ShowStats();
  // WhenWaiting runs one step each time the program waits for a key, and each step types the key
  // that ends its wait. The first one overwrites the lower rows as a chat would and sets the flag;
  // its key is no answer, so the question is asked again. The second step finds the screen redrawn
  // and the flag cleared.
  WhenWaiting({[] {
                 for (int row = 19; row <= 24; ++row) {
                   ScreenGotoXY(1, row);
                   ScreenWrite(std::string(80, 'c'));
                 }
                 DoorSession.ChatOccurred = true;
                 KeyboardTestType("\x03");
               },
               [] {
                 EXPECT_FALSE(DoorSession.ChatOccurred);
                 EXPECT_EQ(LocalFind(19, "Questions Answered:"), 4);
                 EXPECT_EQ(LocalFind(21, " = Day Missed"), 65);
                 EXPECT_EQ(LocalCells(48, 19, 1), "\xD3");
                 EXPECT_EQ(LocalCells(61, 13, 3), " 1d");
                 EXPECT_EQ(LocalFind(9, "Play An Extra Day?"), 50);
                 EXPECT_EQ(LocalRow(24), "");
                 KeyboardTestType("N");
               }});
  ShowCalendar();
  // The checks sit inside the steps, so a step that never ran would pass unnoticed without this.
  EXPECT_EQ(WaitingStepsLeft(), 0u);
}

TEST_F(CalendarTest, NoDeclinesTheMakeUpDay) {
  FridayTheTenth();
  // Keys other than Y and N, Enter included, are skipped without ending the question.
  KeyboardTestType("x\r5N");
  EXPECT_FALSE(ShowCalendar());
  EXPECT_EQ(Game.PlayDay, 10);
  EXPECT_EQ(MakeUpDaysUsedToday(Game.CurrentPlayer), 0);
  EXPECT_FALSE(KeyboardKeyPressed());
}

TEST_F(CalendarTest, DayPromptRefusesDaysThatCannotBeMadeUp) {
  FridayTheTenth();
  // 0 and 32 are no days, 31 is not in April, 1 is played, 11 is after today,
  // letters are no number; 3 was missed.
  KeyboardTestType("Y0\r32\r31\r1\r11\rab\r3\r");
  const bool chosen = ShowCalendar();
  // No key may be left over: a day accepted too early would leave the rest of the line unread.
  EXPECT_FALSE(KeyboardKeyPressed());
  EXPECT_TRUE(chosen);
  EXPECT_EQ(Game.PlayDay, 3);
  ExpectLocalText(52, 6, "Enter Day Number :", 15);
}

TEST_F(CalendarTest, YesUsesAMakeUpDayBeforeADayIsTyped) {
  FridayTheTenth();
  SetMakeUpDaysUsedToday(Game.CurrentPlayer, 1);
  // This step runs while the prompt waits for the day number, and the count has already gone from
  // 1 to 2 by then. The later check shows that choosing the day does not add another.
  WhenWaiting({[] {
    EXPECT_EQ(MakeUpDaysUsedToday(Game.CurrentPlayer), 2);
    KeyboardTestType("2\r");
  }});
  KeyboardTestType("Y");
  ShowCalendar();
  EXPECT_EQ(WaitingStepsLeft(), 0u);
  EXPECT_EQ(MakeUpDaysUsedToday(Game.CurrentPlayer), 2);
}

TEST_F(CalendarTest, AMissedDayIsCountedWhenChosenAnUnfinishedOneIsNot) {
  // Day 3 was never started, so choosing it raises the days played from 3 to 4. Day 2 is already
  // among the three, and the count stays.
  const struct {
    const char* keys;
    int day;
    int daysPlayed;
  } cases[] = {{"Y3\r", 3, 4}, {"Y2\r", 2, 3}};
  for (const auto& c : cases) {
    // Called again for each case, because choosing a day changes the record.
    FridayTheTenth();
    KeyboardTestType(c.keys);
    ShowCalendar();
    EXPECT_EQ(Game.PlayDay, c.day);
    EXPECT_EQ(DaysPlayed(Game.CurrentPlayer), c.daysPlayed) << c.keys;
    EXPECT_EQ(DayStarted(Game.CurrentPlayer, c.day), 1);
    // The three answers already given on day 2 must survive, also when day 2 is the one chosen.
    EXPECT_EQ(DayAnswered(Game.CurrentPlayer, 2), 3);
  }
}

TEST_F(CalendarTest, EraseCalendarPanelKeepsRowSevenAndColumn46) {
  for (int row = 5; row <= 22; ++row) {
    DoorGotoXY(46, row);
    DoorWrite("ABCD");
  }
  EraseCalendarPanel();
  for (int row = 5; row <= 22; ++row) {
    // Rows 5, 7 and 22 keep their text, and in the other rows the erasing starts at column 47, so
    // the "A" at column 46 remains.
    const bool erased = row == 6 || (row >= 8 && row <= 21);
    EXPECT_EQ(LocalCells(46, row, 4), erased ? "A   " : "ABCD") << "row " << row;
  }
}

TEST_F(CalendarTest, MakeUpDayAvailableFindsMissedAndUnfinishedDays) {
  // Today is the 10th, so fewer than ten days played means that one was missed. The first case has
  // ten finished days but a count of 9, so the count alone decides it. With ten played, an
  // unfinished day is what matters, and today itself is one of them.
  const struct {
    int daysPlayed;
    int unfinishedDay;  // 0: every played day finished
    bool available;
  } cases[] = {{9, 0, true}, {10, 0, false}, {10, 2, true}, {10, 10, true}};
  SetToday(2026, 4, 10);
  ReadGameDate();
  for (const auto& c : cases) {
    InitNewPlayerRecord(Game.CurrentPlayer, "JOHN DOE", 10);
    for (int day = 1; day <= 10; ++day) FinishDay(day);
    if (c.unfinishedDay) SetDayAnswered(Game.CurrentPlayer, c.unfinishedDay, 9);
    SetDaysPlayed(Game.CurrentPlayer, static_cast<int16_t>(c.daysPlayed));
    EXPECT_EQ(MakeUpDayAvailable(), c.available) << c.daysPlayed << " " << c.unfinishedDay;
  }
}

TEST_F(CalendarTest, ANewPlayerIsAdmittedWithTodayStarted) {
  SetToday(2026, 4, 10);
  ReadGameDate();
  AdmitPlayer();
  EXPECT_TRUE(Game.NewPlayer);
  EXPECT_EQ(Game.PlayerIndex, 0);
  EXPECT_EQ(PlayerRecordName(Game.CurrentPlayer), "JOHN DOE");
  EXPECT_EQ(DaysPlayed(Game.CurrentPlayer), 1);
  EXPECT_EQ(DayStarted(Game.CurrentPlayer, 10), 1);
  EXPECT_EQ(LastDayPlayed(Game.CurrentPlayer), 10);
}

TEST_F(CalendarTest, AFirstVisitOnANewDayStartsItAndResetsTheAllowance) {
  SetToday(2026, 4, 10);
  ReadGameDate();
  // Another player is stored first, so JOHN DOE must be found by name and not just taken from
  // index 0.
  InitNewPlayerRecord(Game.CurrentPlayer, "MARY ANN", 9);
  StoreAsExistingPlayer();
  InitNewPlayerRecord(Game.CurrentPlayer, "JOHN DOE", 9);
  SetDaysPlayed(Game.CurrentPlayer, 3);
  SetMakeUpDaysUsedToday(Game.CurrentPlayer, 2);
  StoreAsExistingPlayer();

  AdmitPlayer();
  EXPECT_FALSE(Game.NewPlayer);
  EXPECT_EQ(Game.PlayerIndex, 1);
  EXPECT_EQ(DayStarted(Game.CurrentPlayer, 10), 1);
  // Today is new since the last visit on the 9th: the days played rise from 3 to 4, and the two
  // extra days used then no longer count.
  EXPECT_EQ(DaysPlayed(Game.CurrentPlayer), 4);
  EXPECT_EQ(MakeUpDaysUsedToday(Game.CurrentPlayer), 0);
  EXPECT_EQ(LastDayPlayed(Game.CurrentPlayer), 10);
}

TEST_F(CalendarTest, AnUnfinishedTodayIsContinued) {
  SetToday(2026, 4, 10);
  ReadGameDate();
  InitNewPlayerRecord(Game.CurrentPlayer, "JOHN DOE", 10);
  // Four of ten answers leave today unfinished. The visit goes on with it: the day is not counted
  // again, its answers stay, and so does the extra day already used today.
  SetDayAnswered(Game.CurrentPlayer, 10, 4);
  SetMakeUpDaysUsedToday(Game.CurrentPlayer, 1);
  StoreAsExistingPlayer();
  AdmitPlayer();
  EXPECT_EQ(DaysPlayed(Game.CurrentPlayer), 1);
  EXPECT_EQ(DayAnswered(Game.CurrentPlayer, 10), 4);
  EXPECT_EQ(MakeUpDaysUsedToday(Game.CurrentPlayer), 1);
  EXPECT_EQ(Game.PlayDay, 10);
}

struct RefusalCase {
  const char* what;
  bool missedDay;
  int makeUpDaysPerDay;
  int usedToday;
  int answeredPerDay;  // above 10 when the questions per day were lowered since
};
class RefusalTest : public CalendarTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, FinishedTodayWithNoDayToMakeUpIsRefused) {
  const RefusalCase& c = GetParam();
  SetToday(2026, 4, 10);
  ReadGameDate();
  InitNewPlayerRecord(Game.CurrentPlayer, "JOHN DOE", 1);
  for (int day = 1; day <= 10; ++day) {
    // Day 3 is left unstarted, and the days played are set to 9 below to agree with it.
    if (c.missedDay && day == 3) continue;
    FinishDay(day);
    // Replaces the 10 set by FinishDay; in the last case 12 answers were given before the setting
    // went down to 10, and those days must not be taken for unfinished ones.
    SetDayAnswered(Game.CurrentPlayer, day, static_cast<int16_t>(c.answeredPerDay));
  }
  SetDaysPlayed(Game.CurrentPlayer, c.missedDay ? 9 : 10);
  SetMakeUpDaysUsedToday(Game.CurrentPlayer, static_cast<int16_t>(c.usedToday));
  GameSettings.MakeUpDaysPerDay = static_cast<int16_t>(c.makeUpDaysPerDay);
  // Comes last, because it stores the record and then blanks the copy in memory.
  StoreAsExistingPlayer();

  // The refusal waits for a key, so its text can only be checked from inside that wait; the
  // farewell later replaces the screen.
  WhenWaiting({[] {
    ExpectLocalText(24, 9, std::string(34, '\xC4'), 7);
    ExpectLocalText(24, 10, "You Have Already Played Today, And", 14);
    ExpectLocalText(24, 11, "There Are No Extra Days Remaining.", 14);
    ExpectLocalText(26, 12, "     Try Again Tomorrow.", 14);
    EXPECT_EQ(LocalChar(24, 12), ' ');
    ExpectLocalText(24, 13, std::string(34, '\xC4'), 7);
    EXPECT_NE(LocalRow(7).find("Q U I Z"), std::string::npos);
    KeyboardTestType("x");
  }});
  // Being refused is a normal end with exit code 0, not an error.
  EXPECT_EQ(ProgramEndCode(AdmitPlayer), 0) << c.what;
  EXPECT_EQ(WaitingStepsLeft(), 0u);
  EXPECT_EQ(LocalFind(3, "Returning To Test BBS..."), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusalTest,
                         ::testing::Values(RefusalCase{"every day finished", false, 2, 0, 10},
                                           RefusalCase{"no make-up days", true, 0, 0, 10},
                                           RefusalCase{"allowance used up", true, 2, 2, 10},
                                           RefusalCase{"setting lowered", false, 2, 0, 12}));

TEST_F(CalendarTest, FinishedTodayOffersTheCalendarAndNoLeaves) {
  FridayTheTenth();
  StoreAsExistingPlayer();
  WhenWaiting({[] {
    EXPECT_EQ(LocalFind(3, "Player Statistics "), 5);
    EXPECT_EQ(LocalFind(9, "Play An Extra Day?"), 50);
    KeyboardTestType("N");
  }});
  // Declining the extra day ends the program from within AdmitPlayer, so the caller never goes on
  // to the questions.
  EXPECT_EQ(ProgramEndCode(AdmitPlayer), 0);
  EXPECT_EQ(LocalFind(3, "Returning To Test BBS..."), 1);
}

TEST_F(CalendarTest, FinishedTodayWithAMakeUpDayChosenIsAdmittedForThatDay) {
  FridayTheTenth();
  StoreAsExistingPlayer();
  // The keys are queued in advance: AdmitPlayer shows the calendar itself and returns only once a
  // day has been chosen.
  KeyboardTestType("Y3\r");
  AdmitPlayer();
  EXPECT_TRUE(Game.MakeUpChosen);
  EXPECT_EQ(Game.PlayDay, 3);
  EXPECT_EQ(DaysPlayed(Game.CurrentPlayer), 4);
  EXPECT_EQ(MakeUpDaysUsedToday(Game.CurrentPlayer), 1);
  // This is the day of the visit, the 10th, and not the day made up, the 3rd; a later visit on the
  // same day must not reset the extra days used.
  EXPECT_EQ(LastDayPlayed(Game.CurrentPlayer), 10);
}

}  // namespace
