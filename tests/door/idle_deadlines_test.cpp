#include "door/idle_deadlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/idle_poll_counter.h"
#include "door/console.h"
#include "door/session.h"
#include "door/status_line.h"
#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/pc_testing.h"
#include "pc/text_screen.h"
#include "tests/doubles/scripted_idle.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr DosDate kToday{2026, 12, 16, 3};

// Milliseconds of the fake local time of day.
int64_t TimeOfDayMs() {
  const DosTime t = ClockGetTime();
  return ((t.hour * 60 + t.minute) * 60 + t.second) * 1000LL + t.hundredths * 10;
}
constexpr int64_t At(int hour, int minute, int second, int ms = 0) {
  return ((hour * 60 + minute) * 60 + second) * 1000LL + ms;
}

std::string MinutesOnStatusLine() {
  std::string text(ScreenRowText(25).substr(76, 4));
  return text.substr(0, text.find_first_of(std::string(" \0", 2)));
}

// What the status line showed before each idle wait, and when; each wait
// blocks as the host's does: until the earliest deadline.
struct Sample {
  int64_t timeMs;
  std::string minutes;
};
std::vector<Sample> samples;
int blockingWaits = 0;
void RecordAndBlock() {
  samples.push_back({TimeOfDayMs(), MinutesOnStatusLine()});
  const int waitMs = PcIdleWaitMs();
  if (waitMs > 0) ++blockingWaits;
  ClockTestAdvance(waitMs);
}

// A call started at 09:59:20 with three minutes; the clock says 10:00:00.25.
class BlockingIdle : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDoorLocal();
    ClockTestSet(kToday, DosTime{10, 0, 0, 25});
    DoorSession.StartTime = {9, 59, 20};
    DoorSession.MinutesAllowed = 3;
    DoorSession.UserFirstName = "JANE";
    DoorIdleDeadlinesInstall(StatusRefreshDue);
    samples.clear();
    blockingWaits = 0;
    PcIdleTestSetHandler(RecordAndBlock);
  }
  ScratchDir scratch_;
};

TEST_F(BlockingIdle, TheNextDeadlineIsTheCallersNextMinute) {
  EXPECT_EQ(PcIdleWaitMs(), 19750);
  ClockTestAdvance(19750);
  EXPECT_EQ(PcIdleWaitMs(), 60000);
  ClockTestAdvance(59999);
  EXPECT_EQ(PcIdleWaitMs(), 10) << "the clock shows hundredths only";
}

TEST_F(BlockingIdle, AcrossMidnightTheMinutesStillCountFromTheStart) {
  ClockTestSet(kToday, DosTime{23, 59, 50, 0});
  DoorSession.StartTime = {23, 58, 55};
  EXPECT_EQ(PcIdleWaitMs(), 5000);
  ClockTestAdvance(5000 + 30000);  // 00:00:25 of the next day, 90 s in
  EXPECT_EQ(PcIdleWaitMs(), 30000);
}

// The status line shows each new minute at the second it begins, and the
// call ends for time when the last whole minute is gone: the key wait wakes
// once a minute and otherwise sleeps.
TEST_F(BlockingIdle, StatusLineMinutesAndTheTimeLimitFollowTheCallersMinutes) {
  EXPECT_EQ(ProgramEndCode([] { DoorReadKey(); }), 0);
  EXPECT_EQ(TimeOfDayMs(), At(10, 2, 20));
  EXPECT_EQ(blockingWaits, 3);
  ASSERT_FALSE(samples.empty());
  for (const Sample& s : samples) {
    const char* expected = s.timeMs < At(10, 0, 20) ? "3" : s.timeMs < At(10, 1, 20) ? "2" : "1";
    if (s.timeMs == At(10, 0, 20) || s.timeMs == At(10, 1, 20)) continue;  // refresh due
    EXPECT_EQ(s.minutes, expected) << "at " << s.timeMs;
  }
  EXPECT_EQ(samples.back().timeMs, At(10, 2, 20));
}

// Every wait for a key, the key wait of a menu or prompt and the polls of a
// question or the typed answer, with the status line on or off, ends the
// call at the moment the last whole minute is gone, having slept until then.
struct TimeLimitWait {
  const char* name;
  bool statusLine;
  bool polled;  // DoorKeyPressed polls, as the question waits make them
};
class BlockingIdleWait : public BlockingIdle, public ::testing::WithParamInterface<TimeLimitWait> {};

TEST_P(BlockingIdleWait, EndsTheCallWhenTheLastMinuteIsGone) {
  DoorSession.StatusLineOn = GetParam().statusLine;
  // A wait that outlives the limit by far gets a key, so that it ends.
  PcIdleTestSetHandler([] {
    RecordAndBlock();
    if (blockingWaits > 10) KeyboardTestType("x");
  });
  const bool polled = GetParam().polled;
  EXPECT_EQ(ProgramEndCode([polled] {
              if (!polled) DoorReadKey();
              IdlePollCounter idle;
              while (!DoorKeyPressed())
                if (idle.Missed()) PcIdle();
            }),
            0);
  EXPECT_EQ(TimeOfDayMs(), At(10, 2, 20));
  EXPECT_EQ(blockingWaits, 3);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWait, BlockingIdleWait,
    ::testing::Values(TimeLimitWait{"KeyWaitStatusOn", true, false},
                      TimeLimitWait{"KeyWaitStatusOff", false, false},
                      TimeLimitWait{"PolledStatusOn", true, true},
                      TimeLimitWait{"PolledStatusOff", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// After F1 twice the user line comes back at the wait's next refresh, a
// thousand polls on, not a minute later.
TEST_F(BlockingIdle, TheUserLineReturnsAfterTheHelpWithoutWaitingForTheMinute) {
  DoorSession.MinutesAllowed = 30;
  KeyboardTestTypeExtended(Scan::F1);
  KeyboardTestTypeExtended(Scan::F1);
  PcIdleTestSetHandler([] {
    if (ScreenRowText(25).substr(0, 4) == "JANE")
      KeyboardTestType("k");  // a key ends the wait at once
    else
      RecordAndBlock();
  });
  EXPECT_EQ(DoorReadKey(), 'k');
  EXPECT_EQ(TimeOfDayMs(), At(10, 0, 0, 250));
  EXPECT_EQ(blockingWaits, 0);
}

// Without the status line nothing is due at once, and at a question (no key
// wait running) a status line that lags is not a reason to wake either.
// The deadline each idle wait of a key wait saw, the first after the
// caller's next minute has begun; each wait ends with a key.
std::vector<int> waits;
void SampleAfterTheMinuteAndType() {
  if (waits.empty()) ClockTestAdvance(19750);
  waits.push_back(PcIdleWaitMs());
  KeyboardTestType("k");
}

TEST_F(BlockingIdle, ARefreshIsDueOnlyInsideAKeyWaitWithTheStatusLineOn) {
  // The line has never been drawn: it lags.
  EXPECT_EQ(PcIdleWaitMs(), 19750);
  // Inside a key wait whose first refresh has drawn it, a new minute makes
  // it lag again.
  waits.clear();
  PcIdleTestSetHandler(SampleAfterTheMinuteAndType);
  EXPECT_EQ(DoorReadKey(), 'k');
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0], 0);
  DoorSession.StatusLineOn = false;
  EXPECT_EQ(DoorReadKey(), 'k');
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[1], 60000);
}

// The start-up pause, the RIP probe's slices and the eject's slices last
// what a DOS time slice lasts, not until the next minute.
TEST_F(BlockingIdle, AShortTimeSliceEndsAfterFiftyMilliseconds) {
  PcIdleTestSetHandler(nullptr);
  DoorLimitIdleWaits(50);
  EXPECT_EQ(PcIdleWaitMs(), 50);
  ClockTestAdvance(50);
  EXPECT_EQ(PcIdleWaitMs(), 19700);
}

// A slice with a deadline of its own (the RIP probe's, a few milliseconds)
// ends there even when the host was so busy that its wait began only after
// that deadline had passed: it must not sleep on to the next minute.
bool clockMovesBeforeTheWait = false;
void BusyHostBeforeTheWait() {
  if (clockMovesBeforeTheWait) ClockTestAdvance(5);
}

TEST_F(BlockingIdle, ASliceWithItsOwnDeadlineEndsThereWhenItsWaitBeginsLate) {
  PcIdleAddFlushHook(BusyHostBeforeTheWait);
  const uint64_t before = ClockMonotonicMs();
  clockMovesBeforeTheWait = true;
  GiveUpTimeSliceWithin(2);
  clockMovesBeforeTheWait = false;
  EXPECT_EQ(ClockMonotonicMs() - before, 5u);
  EXPECT_EQ(blockingWaits, 0);
  EXPECT_EQ(PcIdleWaitMs(), 19750) << "after the slice: the next minute";
}

// A caller's ESC with nothing after it becomes the ESC key after 100 ms; a
// wait that polls the keys (a question, the typed answer) wakes for that
// moment rather than sleeping on to the next minute.
TEST(BlockingIdleCaller, AHeldBackEscapeEndsTheWaitWhenItBecomesItsKey) {
  TestDoorRemote();
  ClockTestSet(kToday, DosTime{10, 0, 0, 0});
  DoorSession.StartTime = {10, 0, 0};
  DoorIdleDeadlinesInstall(StatusRefreshDue);
  CallerTypes("\x1b");
  // The first polls bring the byte in through the UART.
  for (int poll = 0; poll < 10 && PcIdleWaitMs() > 100; ++poll) EXPECT_FALSE(DoorKeyPressed());
  EXPECT_EQ(PcIdleWaitMs(), 100);
  ClockTestAdvance(60);
  EXPECT_FALSE(DoorKeyPressed());
  EXPECT_EQ(PcIdleWaitMs(), 40);
  ClockTestAdvance(40);
  EXPECT_TRUE(DoorKeyPressed());
  EXPECT_EQ(DoorReadKey(), 0x1b);
  EXPECT_EQ(PcIdleWaitMs(), 59900) << "nothing held back any more: the next minute";
}

}  // namespace
