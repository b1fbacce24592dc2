#pragma once
// Numbers as the game writes them: percentages and day-number suffixes.
#include <string>

// "57.50%": the value as a record stores it, digit by digit.
std::string PercentText(double percent);
// "st", "nd", "rd" or "th" for a day of the month.
std::string OrdinalSuffix(int day);
