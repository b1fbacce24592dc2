/*
 * Checks percentages and day-number suffixes against tables of expected texts; a percentage is
 * tried both directly and after a trip through the six-byte form of a record, which must not
 * change its text.
 */
#include "game/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/float48.h"

namespace {

// In 66.67 the last digit shows the scaling: 66.666... leaves 0.0666... after the tenths, and
// times 110 that is 7.33, so a 7.
TEST(PercentText, BuildsTheTextDigitByDigit) {
  const struct {
    double percent;
    const char* text;
  } cases[] = {
      {0.0, "00.00%"},          {100.0, "100.00%"},     {50.0, "50.00%"},
      {200.0 / 3, "66.67%"},    {100.0 / 3, "33.33%"},  {5.0, "05.00%"},
      {12.5, "12.50%"},         {87.5, "87.50%"},       {75.0, "75.00%"},
      {280.0 / 3, "93.33%"},    {62.5, "62.50%"},
      // the last digit scales by 110, so 0.095 gives 10.45 hundredths: a 1
      {0.095, "00.01%"},        {99.995, "99.91%"},
      // computed a little below the value a record keeps
      {23.0 / 40 * 100, "57.50%"}, {29.0 / 50 * 100, "58.00%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PercentText(c.percent), c.text) << c.percent;
    uint8_t stored[6];  // as read back from a record
    PutFloat48(stored, c.percent);
    EXPECT_EQ(PercentText(GetFloat48(stored)), c.text) << c.percent;
  }
}

TEST(OrdinalSuffix, FollowsEnglishDayNumbers) {
  // Index 0 is a filler, as days start at 1; 11 to 13 take th although 1 to 3 do not.
  const std::string expected[32] = {"",   "st", "nd", "rd", "th", "th", "th", "th",
                                    "th", "th", "th", "th", "th", "th", "th", "th",
                                    "th", "th", "th", "th", "th", "st", "nd", "rd",
                                    "th", "th", "th", "th", "th", "th", "th", "st"};
  for (int day = 1; day <= 31; ++day) EXPECT_EQ(OrdinalSuffix(day), expected[day]) << day;
}

}  // namespace
