#pragma once
// Today's date as the game counts it (GameDate, and the day played).
#include <string_view>

void ReadGameDate();
// The month of that name ("January" to "December", exact), or 0 for none.
int MonthNumber(std::string_view name);
// GameDate's month, its name and length set to another month of a year,
// for reading the files of a month other than today's.
void SetGameDateMonth(int month, int year);
