#include "pc/clock.h"

#include <gtest/gtest.h>

#include "pc/idle.h"
#include "pc/testing.h"

namespace {

class FakeClockTest : public ::testing::Test {
 protected:
  void SetUp() override { PcTestReset(); }
};

void ExpectDate(DosDate d, int year, int month, int day, int weekday) {
  EXPECT_EQ(d.year, year);
  EXPECT_EQ(d.month, month);
  EXPECT_EQ(d.day, day);
  EXPECT_EQ(d.weekday, weekday);
}

TEST_F(FakeClockTest, StartsOnWednesdayTheSixteenthOfDecember2026AtTen) {
  ExpectDate(ClockGetDate(), 2026, 12, 16, 3);
  const DosTime t = ClockGetTime();
  EXPECT_EQ(t.hour, 10);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.hundredths, 0);
}

TEST_F(FakeClockTest, DelaysAndIdleWaitsMoveItAndNothingElse) {
  const uint64_t start = ClockMonotonicMs();
  ClockGetTime();
  ClockDelay(1234);
  PcIdle();
  const DosTime t = ClockGetTime();
  EXPECT_EQ(t.second, 1);
  EXPECT_EQ(t.hundredths, 28);
  EXPECT_EQ(ClockMonotonicMs() - start, 1284u);
}

TEST_F(FakeClockTest, CrossesMidnightIntoTheNextMonthAndYear) {
  struct Case {
    DosDate from;
    int year, month, day, weekday;
  };
  const Case cases[] = {
      {{2026, 12, 31, 0}, 2027, 1, 1, 5},
      {{2028, 2, 28, 0}, 2028, 2, 29, 2},
      {{2100, 2, 28, 0}, 2100, 3, 1, 1},
      {{2026, 4, 30, 0}, 2026, 5, 1, 5},
  };
  for (const Case& c : cases) {
    ClockTestSet(c.from, DosTime{23, 59, 59, 99});
    ClockTestAdvance(10);
    ExpectDate(ClockGetDate(), c.year, c.month, c.day, c.weekday);
    const DosTime t = ClockGetTime();
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.hundredths, 0);
  }
}

}  // namespace
