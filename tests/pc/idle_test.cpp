#include "pc/idle.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/clock.h"
#include "tests/doubles/pc_testing.h"

namespace {

std::string trace;
void Handler() { trace += "h"; }
void Hook() { trace += "k"; }
// Hooks stay for the whole process; this one records only in its own test.
bool recordFlushes = false;
void Flush() {
  if (recordFlushes) trace += "f" + std::to_string(ClockMonotonicMs());
}

class IdleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    trace.clear();
    recordFlushes = false;
  }
};

TEST_F(IdleTest, DefaultWaitAdvancesTheFakeClockFiftyMilliseconds) {
  const uint64_t start = ClockMonotonicMs();
  PcIdle();
  PcIdle();
  EXPECT_EQ(ClockMonotonicMs() - start, 100u);
}

TEST_F(IdleTest, RunsTheTestHandlerThenEachHookOnce) {
  PcIdleTestSetHandler(Handler);
  PcIdleAddHook(Hook);
  PcIdleAddHook(Hook);
  const uint64_t start = ClockMonotonicMs();
  PcIdle();
  EXPECT_EQ(trace, "hk");
  EXPECT_EQ(ClockMonotonicMs(), start);
  ClockDelay(20);
  EXPECT_EQ(trace, "hkk");
}

TEST_F(IdleTest, HeldOutputIsFlushedBeforeAnIdleWaitOrADelayBlocks) {
  PcIdleAddHook(Hook);
  PcIdleAddFlushHook(Flush);
  recordFlushes = true;
  const uint64_t start = ClockMonotonicMs();
  PcIdle();
  ClockDelay(500);
  const std::string expected = "f" + std::to_string(start) + "k" + "f" + std::to_string(start + 50) + "k";
  EXPECT_EQ(trace, expected);
}

}  // namespace
