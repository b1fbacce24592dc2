/*
 * Tests a DOS-style clock in two forms: a fake one that moves only when a test moves it, and the
 * host clock read in a child process whose time libfaketime sets. The fixture resets the fake
 * clock before each of its tests, so exact values can be expected. The host test puts its settings
 * in the environment for the child to inherit and restores the old values afterwards.
 */
#include "pc/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pc/idle.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/pc_testing.h"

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
  // One idle wait counts as 50 ms, so 1234 + 50 = 1284 ms have passed; the time shows 1 second and
  // 28 hundredths, the last 4 ms being cut off.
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
  // Weekdays count from Sunday as 0. The start dates all give 0, yet the right weekday is expected
  // back, so it must come from the date itself. 2028 is a leap year and 2100 is not.
  const Case cases[] = {
      {{2026, 12, 31, 0}, 2027, 1, 1, 5},
      {{2028, 2, 28, 0}, 2028, 2, 29, 2},
      {{2100, 2, 28, 0}, 2100, 3, 1, 1},
      {{2026, 4, 30, 0}, 2026, 5, 1, 5},
  };
  for (const Case& c : cases) {
    ClockTestSet(c.from, DosTime{23, 59, 59, 99});
    // Ten milliseconds are one hundredth, just enough to turn 23:59:59.99 into 00:00:00.00.
    ClockTestAdvance(10);
    ExpectDate(ClockGetDate(), c.year, c.month, c.day, c.weekday);
    const DosTime t = ClockGetTime();
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.hundredths, 0);
  }
}

// libfaketime as the faketime package installs it, or empty.
std::string FaketimeLibrary() {
  namespace fs = std::filesystem;
  // With an error code, a root that does not exist gives an empty loop instead of an exception.
  std::error_code error;
  for (const char* root : {"/usr/lib", "/usr/local/lib"}) {
    for (const auto& entry : fs::directory_iterator(root, error)) {
      const fs::path library = entry.path() / "faketime" / "libfaketime.so.1";
      if (fs::exists(library, error)) return library.string();
    }
  }
  return {};
}

// The host clock reads the C library's time, so a test can move it with
// libfaketime; the child is started afresh (no fake clock of the test double).
TEST(HostClockDeathTest, FollowsTheCLibrarysTimeSoFaketimeCanShiftIt) {
  const std::string library = FaketimeLibrary();
  ASSERT_FALSE(library.empty()) << "libfaketime is not installed (package faketime)";
  // LD_PRELOAD counts only when a program is loaded; this style runs the test binary anew, where a
  // plain fork would keep the libraries it has.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child inherits these; the test's own process is left as it was.
  const std::pair<const char*, std::string> childEnvironment[] = {
      {"LD_PRELOAD", library},
      {"FAKETIME", "2031-02-03 04:05:06"},
      {"TZ", "UTC"},
      {"ASAN_OPTIONS", "verify_asan_link_order=0"},
  };
  std::vector<std::pair<const char*, const char*>> saved;
  for (const auto& [name, value] : childEnvironment) {
    // The text is copied because setenv may invalidate what getenv returned; null marks a variable
    // that was not set.
    saved.emplace_back(name, getenv(name) ? strdup(getenv(name)) : nullptr);
    setenv(name, value.c_str(), 1);
  }
  EXPECT_EXIT(
      {
        const DosDate d = ClockGetDate();
        const DosTime t = ClockGetTime();
        std::fprintf(stderr, "%04d-%02d-%02d %d %02d:%02d:%02d.%02d\n", d.year, d.month, d.day,
                     d.weekday, t.hour, t.minute, t.second, t.hundredths);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "^2031-02-03 1 04:05:06.00\n$");
  for (const auto& [name, value] : saved) {
    if (value) {
      setenv(name, value, 1);
      free(const_cast<char*>(value));
    } else {
      unsetenv(name);
    }
  }
}

}  // namespace
