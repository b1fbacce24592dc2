#include "pc/idle.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/clock.h"
#include "pc/testing.h"

namespace {

std::string trace;
void Handler() { trace += "h"; }
void Hook() { trace += "k"; }

class IdleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    trace.clear();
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

}  // namespace
