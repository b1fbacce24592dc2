// Today's date from the door: the day, the month's name and length.
#include "game/game_date.h"

#include <array>

#include "door/clock.h"
#include "game/state.h"

namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Century years need division by 400: 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int month, int year) {
  switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return IsLeapYear(year) ? 29 : 28;
    default: return 31;
  }
}

}  // namespace

// Besides filling GameDate this resets Game.PlayDay to today, so a make-up day chosen earlier is
// lost if it is called again.
void ReadGameDate() {
  const DoorDate date = DoorGetDate();
  GameDate.Weekday = date.weekday;
  // A month outside 1 to 12 becomes January, which keeps the index into kMonthNames in range.
  const int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
  GameDate.MonthName = kMonthNames[month - 1];
  GameDate.Month = static_cast<int16_t>(month);
  GameDate.Today = date.day;
  Game.PlayDay = date.day;
  GameDate.Year = date.year;
  GameDate.DaysInMonth = static_cast<int16_t>(MonthLength(month, date.year));
}

int MonthNumber(std::string_view name) {
  for (size_t i = 0; i < kMonthNames.size(); ++i)
    if (name == kMonthNames[i]) return int(i) + 1;
  return 0;
}

// A month out of range changes nothing. Today, Weekday and Game.PlayDay keep their values, so they
// may not fit the month set here.
void SetGameDateMonth(int month, int year) {
  if (month < 1 || month > 12) return;
  GameDate.Month = static_cast<int16_t>(month);
  GameDate.MonthName = kMonthNames[size_t(month) - 1];
  GameDate.Year = static_cast<int16_t>(year);
  GameDate.DaysInMonth = static_cast<int16_t>(MonthLength(month, year));
}
