// The month calendar on which a caller who has finished today picks a missed
// or unfinished day to make up.
#include "game/calendar.h"

#include <array>
#include <string>

#include "door/console.h"
#include "game/answer_line.h"
#include "game/data_files.h"
#include "game/game_date.h"
#include "game/records.h"
#include "game/screens.h"
#include "game/state.h"

namespace {

// Entry arrays have kMaxDays + 1 slots so that a day number is its own index; slot 0 stays zeroed
// and unused.
constexpr int kMaxDays = 31;

// Weekday runs from 0 for Sunday to 6 for Saturday, matching the column heads. Mark is one of the
// letters in kMarkStyles and decides both the colour and whether the day may be chosen.
struct CalendarEntry {
  int16_t DayNumber;
  int16_t Weekday;
  char Mark;
};

struct MarkStyle {
  char mark;
  int color;
};
constexpr MarkStyle kMarkStyles[] = {{'d', 14}, {'l', 12}, {'m', 2}, {'u', 5}};

// A mark without a style falls back to 15, white.
int MarkColor(char mark) {
  for (const MarkStyle& style : kMarkStyles)
    if (style.mark == mark) return style.color;
  return 15;
}

// Builds one grid line of 29 characters: the left edge, then seven cells of three fills, each
// followed by a joint or, after the last, by the right edge. Drawn from column 48 it ends in
// column 76, level with the heading box of 1 + 27 + 1 characters.
std::string Box(uint8_t left, uint8_t fill, uint8_t joint, uint8_t right) {
  std::string line(1, static_cast<char>(left));
  for (int cell = 0; cell < 7; ++cell) {
    line.append(3, static_cast<char>(fill));
    line += static_cast<char>(cell < 6 ? joint : right);
  }
  return line;
}

void DrawCalendarFrame() {
  WriteColoredAt(48, 10, Colour::LightGrey, Colour::Black,
                 '\xD6' + std::string(27, '\xC4') + '\xB7');
  WriteColoredAt(48, 11, Colour::LightGrey, Colour::Black, "\xBA");
  WriteColored(Colour::Yellow, Colour::Black, "Sun Mon Tue Wed Thu Fri Sat");
  WriteColored(Colour::LightGrey, Colour::Black, "\xBA");
  WriteColoredAt(48, 12, Colour::LightGrey, Colour::Black, Box(0xC7, 0xC4, 0xD2, 0xB6));
  // Six week rows are the most a month needs: with the 1st on a Saturday, a 31-day month ends in
  // the sixth.
  for (int row = 13; row <= 18; ++row)
    WriteColoredAt(48, row, Colour::LightGrey, Colour::Black, Box(0xBA, ' ', 0xBA, 0xBA));
  WriteColoredAt(48, 19, Colour::LightGrey, Colour::Black, Box(0xD3, 0xC4, 0xD0, 0xBD));

  WriteColoredAt(47, 20, Colour::LightRed, Colour::Black, "l ");
  WriteColored(Colour::White, Colour::Black, "= Unfinished - ");
  WriteColored(Colour::Magenta, Colour::Black, "u");
  WriteColored(Colour::White, Colour::Black, " = Unplayable");
  WriteColoredAt(47, 21, Colour::Yellow, Colour::Black, "d");
  WriteColored(Colour::White, Colour::Black, " = Day Played - ");
  WriteColored(Colour::Green, Colour::Black, "m");
  WriteColored(Colour::White, Colour::Black, " = Day Missed");
}

// The month's days with their weekdays and marks, counted back from today's
// weekday to the weekday of the 1st.
std::array<CalendarEntry, kMaxDays + 1> BuildEntries() {
  const PlayerRecord& player = Game.CurrentPlayer;
  int16_t weekday = GameDate.Weekday;
  // Takes Today - 1 steps back, wrapping from Sunday to Saturday. On Wednesday the 10th, nine
  // steps lead from 3 to 1, so the 1st was a Monday.
  for (int step = 1; step < GameDate.Today; ++step)
    weekday = static_cast<int16_t>(weekday == 0 ? 6 : weekday - 1);
  std::array<CalendarEntry, kMaxDays + 1> entries{};
  for (int day = 1; day <= GameDate.DaysInMonth; ++day) {
    // Days after today keep this mark, which ReadMakeUpDay refuses.
    char mark = 'u';
    if (day <= GameDate.Today) {
      // Finished is asked before started, so a completed day whose started flag is also set gets
      // 'd' and cannot be chosen again.
      if (DayFinished(player, day))
        mark = 'd';
      else if (DayStarted(player, day) == 1)
        mark = 'l';
      else
        mark = 'm';
    }
    entries[day] = {static_cast<int16_t>(day), weekday, mark};
    weekday = static_cast<int16_t>((weekday + 1) % 7);
  }
  return entries;
}

void DrawDays(const std::array<CalendarEntry, kMaxDays + 1>& entries) {
  int row = 13;
  for (int day = 1; day <= GameDate.DaysInMonth; ++day) {
    const CalendarEntry& entry = entries[day];
    // One-digit days move one column right so that the units line up and the mark lands in the
    // cell's third column. On a Tuesday, 5 is written at column 58 and 15 at 57, and both marks
    // fall at 59.
    WriteColoredAt(49 + 4 * entry.Weekday + (day <= 9 ? 1 : 0), row, Colour::White, Colour::Black,
                   std::to_string(entry.DayNumber));
    WriteColored(MarkColor(entry.Mark), Colour::Black, std::string(1, entry.Mark));
    // Saturday closes the week, so the next day starts a new row; a 1st on Saturday stands alone
    // in row 13.
    if (entry.Weekday == 6) ++row;
  }
}

// The decimal value of a typed day number, or 0 when it is not a number.
int DayNumberValue(const std::string& text) {
  size_t begin = text.find_first_not_of(' ');
  size_t end = text.find_last_not_of(' ');
  if (begin == std::string::npos) return 0;
  int value = 0;
  for (size_t i = begin; i <= end; ++i) {
    // Signs, letters and blanks between digits make the whole entry 0, which is no valid day; only
    // outer blanks are ignored.
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Asks until a day marked 'm' or 'l' is typed; an empty or refused entry just blanks the
// two-character field and asks again. The caller must therefore make sure that such a day exists.
int ReadMakeUpDay(const std::array<CalendarEntry, kMaxDays + 1>& entries) {
  WriteColoredAt(52, 6, Colour::White, Colour::Black, "Enter Day Number :");
  for (;;) {
    DoorGotoXY(71, 6);
    DoorWrite("  ");
    DoorGotoXY(71, 6);
    const std::string text = ReadTypedLine(2, 71, 6, nullptr);
    SetColors(Colour::Yellow, Colour::Black);
    const int day = DayNumberValue(text);
    // The range test comes first because it keeps the index into entries within the month.
    if (day >= 1 && day <= GameDate.DaysInMonth &&
        (entries[day].Mark == 'm' || entries[day].Mark == 'l'))
      return day;
  }
}

// The days left today and the question, the cursor parked for the answer.
void DrawOffer() {
  const int left = GameSettings.MakeUpDaysPerDay - MakeUpDaysUsedToday(Game.CurrentPlayer);
  WriteColoredAt(53, 8, Colour::LightRed, Colour::Black, std::to_string(left));
  WriteColored(Colour::White, Colour::Black, "  Extra Days Left");
  WriteColoredAt(50, 9, Colour::Yellow, Colour::Black, "Play An Extra Day?");
  WriteColored(Colour::LightGrey, Colour::Black, "  [");
  WriteColored(Colour::White, Colour::Black, "Y/N");
  WriteColored(Colour::LightGrey, Colour::Black, "]");
  ParkCursor();
}

}  // namespace

bool DayFinished(const PlayerRecord& player, int day) {
  return DayAnswered(player, day) >= GameSettings.QuestionsPerDay;
}

// Fewer days played than have come this month means one was missed, so no scan is needed.
// Otherwise a day that was played but not finished still counts as available.
bool MakeUpDayAvailable() {
  const PlayerRecord& player = Game.CurrentPlayer;
  const int played = DaysPlayed(player);
  if (played < GameDate.Today) return true;
  for (int day = 1; day <= played && day <= kMaxDays; ++day)
    if (!DayFinished(player, day)) return true;
  return false;
}

bool ShowCalendar() {
  ClearSidePanel();
  // This also sets Game.PlayDay to today, so it has to run before the chosen day is stored there;
  // after a no, PlayDay stays today.
  ReadGameDate();
  const std::array<CalendarEntry, kMaxDays + 1> entries = BuildEntries();
  DrawCalendarFrame();
  DrawDays(entries);
  DrawOffer();

  // The redraw rebuilds the whole screen from the same entries. DrawOffer goes last because it
  // parks the cursor for the answer.
  const bool yes = ReadYesNo([&] {
    DrawStatsScreen();
    ShowStats();
    DrawCalendarFrame();
    DrawDays(entries);
    DrawOffer();
  });
  if (!yes) return false;

  PlayerRecord& player = Game.CurrentPlayer;
  // The extra day is counted on the yes, before a day number is read.
  SetMakeUpDaysUsedToday(player, static_cast<int16_t>(MakeUpDaysUsedToday(player) + 1));
  const int day = ReadMakeUpDay(entries);
  Game.PlayDay = static_cast<int16_t>(day);
  // Only a missed day is new to the record, so it raises the days played and gets its started
  // flag. An 'l' day has that flag already, and counting it here would add it a second time.
  if (entries[day].Mark == 'm') {
    SetDaysPlayed(player, static_cast<int16_t>(DaysPlayed(player) + 1));
    SetDayStarted(player, day, 1);
  }
  return true;
}

void ClearSidePanel() {
  SetColors(Colour::Black, Colour::Black);
  ClearRows(45, 6, 21);
}

void EraseCalendarPanel() {
  // Row 6 holds the day number prompt; rows 8 to 21 hold the offer, the grid and the legend.
  ClearRows(47, 6, 6);  // row 7 is left as it is
  ClearRows(47, 8, 21);
}

void StartChosenMakeUpDay() {
  EraseCalendarPanel();
  RefreshDayPanel();
  Game.MakeUpChosen = false;
}
