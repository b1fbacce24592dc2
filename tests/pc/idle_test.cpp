/*
 * Runs the idle wait in three settings: on the fake clock, on the host's own blocking wait with a
 * pipe, and in a child process that a signal ends. The hooks are plain functions, so they leave
 * their marks in variables outside the tests: trace for the order of calls, deadlineMs for what
 * the deadline source answers, takenInHook for what a wait saw. Those outlive a test and have to
 * be put back by the fixtures or at a test's end. Hooks and sources are added before the wait that
 * is measured.
 */
#include "pc/idle.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "pc/clock.h"
#include "pc/host_start.h"
#include "pc/program.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/program_end.h"
#include "tests/doubles/scripted_idle.h"

namespace {

std::string trace;
void Handler() { trace += "h"; }
void Hook() { trace += "k"; }
// Hooks stay for the whole process; this one records only in its own test.
bool recordFlushes = false;
// The clock reading in the mark proves the order: a flush made after a 50 ms wait would carry a
// time 50 higher than one made before it.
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

// Two waits of 50 ms each make the 100; no real time needs to pass.
TEST_F(IdleTest, DefaultWaitAdvancesTheFakeClockFiftyMilliseconds) {
  const uint64_t start = ClockMonotonicMs();
  PcIdle();
  PcIdle();
  EXPECT_EQ(ClockMonotonicMs() - start, 100u);
}

// The same hook is added twice, yet one wait gives "hk" and not "hkk". The handler stands in for
// the clock step, so the time stays at start. The delay then adds one more "k" but no "h": delays
// run the hooks, not the handler.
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

// With start at 1000 the trace reads "f1000kf1050k". The first flush precedes the 50 ms step of
// PcIdle, the second precedes the 500 ms of the delay, and the hook follows each wait.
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

// Milliseconds left as the source reports them, not a point in time. Tests set it back to no
// deadline when done, so that a source still registered asks for nothing.
int deadlineMs = kPcIdleNoDeadline;
int Deadline() { return deadlineMs; }

TEST_F(IdleTest, WaitsUntilTheEarliestDeadlineOfItsSources) {
  PcIdleAddDeadlineSource(Deadline);
  deadlineMs = kPcIdleNoDeadline;
  EXPECT_EQ(PcIdleWaitMs(), kPcIdleLongestWaitMs) << "never longer than the guard";
  deadlineMs = 1234;
  EXPECT_EQ(PcIdleWaitMs(), 1234);
  // Ten minutes are 600000 ms, more than the guard allows, so the guard wins over the source.
  deadlineMs = 10 * 60 * 1000;
  EXPECT_EQ(PcIdleWaitMs(), kPcIdleLongestWaitMs);
  deadlineMs = -5;
  EXPECT_EQ(PcIdleWaitMs(), 0) << "a deadline already come ends the wait at once";
  // From here PcIdle moves the fake clock by the whole computed wait instead of the fixed 50 ms,
  // hence 700 below.
  PcIdleTestBlockUntilDeadline();
  deadlineMs = 700;
  const uint64_t start = ClockMonotonicMs();
  PcIdle();
  EXPECT_EQ(ClockMonotonicMs() - start, 700u);
  deadlineMs = kPcIdleNoDeadline;
}

// The shorter of the two limits wins: 50 against 20000 gives 50, and 50 against 30 gives 30.
TEST_F(IdleTest, AWaitAtMostSoLongEndsBeforeALaterDeadline) {
  PcIdleAddDeadlineSource(Deadline);
  PcIdleTestBlockUntilDeadline();
  deadlineMs = 20000;
  uint64_t start = ClockMonotonicMs();
  PcIdleAtMost(50);
  EXPECT_EQ(ClockMonotonicMs() - start, 50u);
  deadlineMs = 30;
  start = ClockMonotonicMs();
  PcIdleAtMost(50);
  EXPECT_EQ(ClockMonotonicMs() - start, 30u);
  deadlineMs = kPcIdleNoDeadline;
}

// The host's wait on a watched pipe with a deadline half a minute away: what
// the other end does ends it long before.
class HostIdle : public IdleTest {
 protected:
  // The base reset comes first, since the watch, the source and the host wait are set up on top of
  // it. farDeadline_ is taken before the test can start waiting, so a wait that lasted the full
  // 30000 ms would end after it and fail the check.
  void SetUp() override {
    IdleTest::SetUp();
    ASSERT_EQ(pipe(fds_), 0);
    PcIdleWatchFd(fds_[0]);
    PcIdleAddDeadlineSource(Deadline);
    PcIdleTestUseHostWait();
    farDeadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    deadlineMs = 30000;
  }
  // The descriptor leaves the watch before it is closed, because the system may give its number to
  // another file at once.
  void TearDown() override {
    deadlineMs = kPcIdleNoDeadline;
    PcIdleUnwatchFd(fds_[0]);
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
    PcTestReset();
  }
  bool EndedBeforeTheDeadline() const { return std::chrono::steady_clock::now() < farDeadline_; }
  int fds_[2] = {-1, -1};
  std::chrono::steady_clock::time_point farDeadline_;
};

TEST_F(HostIdle, ACallersKeyEndsTheWaitAtOnce) {
  std::thread caller([this] {
    // The pause gives the main thread time to be blocked in PcIdle when the byte comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(write(fds_[1], "k", 1), 1);
  });
  PcIdle();
  caller.join();
  EXPECT_TRUE(EndedBeforeTheDeadline());
}

TEST_F(HostIdle, AHangUpEndsTheWaitAtOnce) {
  std::thread caller([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    close(fds_[1]);
    // Marks the end as closed so that TearDown does not close it again. The join in the test makes
    // this write visible before TearDown reads it.
    fds_[1] = -1;
  });
  PcIdle();
  caller.join();
  EXPECT_TRUE(EndedBeforeTheDeadline());
}

struct TakenResult {
  bool taken;
  short revents;
};
std::vector<TakenResult> takenInHook;
int hookFd = -1;
// Asks twice within one hook run: the first call should get the result, the second should find it
// used up.
void TakeTwice() {
  for (int i = 0; i < 2; ++i) {
    short revents = 0;
    const bool taken = PcIdleTakeWaitResult(hookFd, revents);
    takenInHook.push_back({taken, revents});
  }
}

// The hooks after a wait learn once what it saw on the descriptor: input, a
// hang-up, or nothing when the deadline ended it; after the hooks, nothing.
TEST_F(HostIdle, TheHooksLearnOnceWhatTheWaitSawOnADescriptor) {
  const struct {
    const char* description;
    bool write, hangUp;
    short expected;
  } cases[] = {
      {"input", true, false, POLLIN},
      {"hang-up", false, true, POLLHUP},
      {"deadline", false, false, 0},
  };
  PcIdleAddHook(TakeTwice);
  for (const auto& c : cases) {
    int pair[2];
    ASSERT_EQ(pipe(pair), 0);
    PcIdleWatchFd(pair[0]);
    hookFd = pair[0];
    if (c.write) {
      ASSERT_EQ(write(pair[1], "k", 1), 1);
    }
    if (c.hangUp) close(pair[1]);
    deadlineMs = 10;
    takenInHook.clear();
    PcIdle();
    ASSERT_EQ(takenInHook.size(), 2u) << c.description;
    // A deadline still counts as a result: taken is true with no events, which differs from the
    // second call, where there is nothing to take.
    EXPECT_TRUE(takenInHook[0].taken) << c.description;
    // The mask leaves other poll bits out of the comparison.
    EXPECT_EQ(takenInHook[0].revents & (POLLIN | POLLHUP), c.expected) << c.description;
    EXPECT_FALSE(takenInHook[1].taken) << c.description;
    short revents = 0;
    EXPECT_FALSE(PcIdleTakeWaitResult(pair[0], revents)) << c.description;
    PcIdleUnwatchFd(pair[0]);
    close(pair[0]);
    if (!c.hangUp) close(pair[1]);
  }
  hookFd = -1;  // the hook stays added: it finds nothing from now on
}

void ReportChain() { std::fprintf(stderr, "exit chain ran\n"); }

// The signal comes while the wait blocks, not before it: the wait ends, the
// exit chain runs at once.
TEST(IdleDeathTest, ATerminationSignalEndsABlockingWaitAtOnce) {
  // The body runs in a child process. Success is exit code 128 + 15 = 143 with the exit chain's
  // line as the whole error output; a wait that merely returns prints another line and exits with
  // 1.
  EXPECT_EXIT(
      {
        PcTestReset();
        PcSetHaltThrows(false);
        setenv("QUIZALMA_COM1", "stdio", 1);
        const char* argv[] = {"QUIZALMA"};
        PcHostStart(1, argv);
        PcIdleTestUseHostWait();
        PcSetExitProc(ReportChain);
        PcIdleAddDeadlineSource(Deadline);
        deadlineMs = 30000;
        std::thread([] {
          // A signal sent to the process goes to some thread that does not block it. Blocking it
          // here leaves the main thread to take it, and that is the thread whose wait must be
          // interrupted.
          sigset_t term;
          sigemptyset(&term);
          sigaddset(&term, SIGTERM);
          pthread_sigmask(SIG_BLOCK, &term, nullptr);  // for the waiting thread
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          kill(getpid(), SIGTERM);
        }).detach();
        const auto start = std::chrono::steady_clock::now();
        PcIdle();
        std::fprintf(stderr, "wait ended without the signal after %lld ms\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now() - start)
                                                .count()));
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "^exit chain ran\n$");
}

}  // namespace
