// Numbers as the game's screens, records and bulletins write them.
#include "game/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/float48.h"

namespace {

// A whole number in decimal; any value a damaged record may hold is written
// out rather than converted to an integer type it may not fit. Adding 0.0
// turns a negative zero (a tiny negative rest truncated) into 0.
std::string WholeNumberText(double value) {
  char text[320];
  std::snprintf(text, sizeof text, "%.0f", value + 0.0);
  return text;
}

}  // namespace

// Digit by digit, each step truncating toward zero; the last digit scales by
// 110 and a result of 10 or more is written as 1. The digits are those of the
// value as a record stores it, so that a percentage computed a little below
// its stored value (23 of 40 right: 57.4999...) reads the same on every screen
// as it does from the files.
std::string PercentText(double percent) {
  uint8_t stored[kFloat48Size];
  PutFloat48(stored, percent);
  percent = GetFloat48(stored);
  double tens = std::trunc(percent / 10);
  std::string text = WholeNumberText(tens);
  double rest = percent - 10 * tens;
  double units = std::trunc(rest);
  text += WholeNumberText(units);
  text += '.';
  rest -= units;
  double tenths = std::trunc(rest / 0.1);
  text += WholeNumberText(tenths);
  rest -= tenths * 0.1;
  double hundredths = std::trunc(rest * 110);
  if (hundredths >= 10) hundredths = 1;
  text += WholeNumberText(hundredths);
  text += '%';
  return text;
}

std::string OrdinalSuffix(int day) {
  switch (day) {
    case 1: case 21: case 31: return "st";
    case 2: case 22: return "nd";
    case 3: case 23: return "rd";
    default: return "th";
  }
}
