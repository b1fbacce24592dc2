/*
 * Checks how a program ends and how it reads its command line. Exit handlers form a chain through
 * a single slot, each putting the previous one back, and append letters to a shared string that
 * shows the order in which they ran. Tests in the same process catch the end through
 * ProgramEndCode; the death tests let a child process really exit and compare its status and its
 * standard error. Those that raise signals first go through the host start.
 */
#include "pc/program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "pc/host_start.h"
#include "pc/idle.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/program_end.h"
#include "tests/support/scenario.h"

namespace {

std::string order;
ExitProc savedA = nullptr;
ExitProc savedB = nullptr;

// Halting empties the slot as it goes, so a handler must put its predecessor back or the chain
// stops with it. FirstInstalled puts nothing back and so ends the chain.
void HandlerA() {
  order += "A";
  PcSetExitProc(savedA);
}
void HandlerB() {
  order += "B";
  PcSetExitProc(savedB);
}
void FirstInstalled() { order += "0"; }
void CleanupOne() { order += "1"; }
void CleanupTwo() { order += "2"; }

// Installs FirstInstalled, then A, then B in front, each keeping the one before.
void InstallChain() {
  PcSetExitProc(FirstInstalled);
  savedA = PcGetExitProc();
  PcSetExitProc(HandlerA);
  savedB = PcGetExitProc();
  PcSetExitProc(HandlerB);
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    order.clear();
  }
};

TEST_F(ProgramTest, HaltRunsTheChainLastInstalledFirstThenTheCleanupsInReverse) {
  InstallChain();
  PcAddHostCleanup(CleanupOne);
  PcAddHostCleanup(CleanupTwo);
  EXPECT_EQ(ProgramEndCode([] { PcHalt(7); }), 7);
  // B was installed last and runs first, then A, then 0; the host cleanups follow the whole chain,
  // 2 before 1.
  EXPECT_EQ(order, "BA021");
  EXPECT_EQ(PcGetExitProc(), nullptr);
}

void HaltAgainInHandler() {
  order += "H";
  // The relink has to come before the nested halt, which goes on with whatever handler is in the
  // slot.
  PcSetExitProc(savedA);
  PcHalt(9);
}

TEST_F(ProgramTest, HaltInsideAHandlerGoesOnWithTheRestOfTheChainOnce) {
  PcSetExitProc(FirstInstalled);
  savedA = PcGetExitProc();
  PcSetExitProc(HaltAgainInHandler);
  PcAddHostCleanup(CleanupOne);
  EXPECT_EQ(ProgramEndCode([] { PcHalt(3); }), 9);
  EXPECT_EQ(order, "H01");
  // The first halt used up both the handlers and the cleanup, so a second one runs nothing and
  // just ends with its own code.
  order.clear();
  EXPECT_EQ(ProgramEndCode([] { PcHalt(4); }), 4);
  EXPECT_EQ(order, "");
}

TEST_F(ProgramTest, CommandLineCountsArgumentsWithoutTheProgram) {
  const char* argv[] = {"QUIZALMA", "QUIZALMA.CFG", "/N:2"};
  PcSetCommandLine(3, argv);
  EXPECT_EQ(PcParamCount(), 2);
  EXPECT_EQ(PcParamStr(0), "QUIZALMA");
  EXPECT_EQ(PcParamStr(2), "/N:2");
  EXPECT_EQ(PcParamStr(3), "");
  EXPECT_EQ(PcParamStr(-1), "");
  PcTestReset();
  EXPECT_EQ(PcParamCount(), 0);
}

void ReportChain() { std::fprintf(stderr, "exit chain ran\n"); }

// The host start in a death test's child, headless also when the tests run
// on a terminal: the console is named as the caller's line.
void StartOnTheHost() {
  PcTestReset();
  // EXPECT_EXIT needs a child that really exits, so a halt must not throw here.
  PcSetHaltThrows(false);
  setenv("QUIZALMA_COM1", "stdio", 1);
  const char* argv[] = {"QUIZALMA"};
  PcHostStart(1, argv);
}

TEST(ProgramDeathTest, ATerminationSignalRunsTheExitChainAtTheNextIdleWait) {
  // Raising the signal only notes it; the chain runs inside PcIdle. If PcIdle returned, the extra
  // line and status 1 would fail both checks.
  EXPECT_EXIT(
      {
        StartOnTheHost();
        PcSetExitProc(ReportChain);
        raise(SIGTERM);
        PcIdle();
        std::fprintf(stderr, "still running\n");
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "^exit chain ran\n$");
}

TEST(ProgramDeathTest, HaltEndsTheProcessWithTheCode) {
  EXPECT_EXIT(
      {
        PcTestReset();
        PcSetHaltThrows(false);
        PcSetExitProc(ReportChain);
        PcHalt(42);
      },
      ::testing::ExitedWithCode(42), "^exit chain ran\n$");
}

void ReportCleanup() {
  const char text[] = "host restored\n";
  // Uses write because stdio is not async-signal-safe and this cleanup can run while a signal is
  // being handled.
  if (write(2, text, sizeof text - 1) < 0) std::_Exit(2);
}

TEST(ProgramDeathTest, ASecondSignalBeforeTheSafePointRestoresTheHostAndEndsAtOnce) {
  // The status comes from the second signal, 128 + SIGHUP, and the output lacks the chain's line:
  // only the cleanups run on this path.
  EXPECT_EXIT(
      {
        StartOnTheHost();
        PcSetExitProc(ReportChain);
        PcAddHostCleanup(ReportCleanup);
        raise(SIGTERM);
        raise(SIGHUP);
        std::fprintf(stderr, "still running\n");
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(128 + SIGHUP), "^host restored\n$");
}

bool TakeTheHangUp() {
  std::fprintf(stderr, "line hung up\n");
  return true;
}
bool LeaveTheHangUp() { return false; }

// A hang-up that the caller's line takes as its own (a line on a terminal)
// does not end the program: the line has lost its carrier instead.
TEST(ProgramDeathTest, AHangUpTakenByTheLineLetsTheProgramGoOn) {
  // Status 3 comes from the _Exit after the wait, which proves that PcIdleAtMost returned.
  EXPECT_EXIT(
      {
        StartOnTheHost();
        PcSetExitProc(ReportChain);
        PcSetHangUpHandler(TakeTheHangUp);
        raise(SIGHUP);
        PcIdleAtMost(10);
        std::fprintf(stderr, "still running\n");
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(3), "^line hung up\nstill running\n$");
}

TEST(ProgramDeathTest, AHangUpNoLineTakesEndsTheProgram) {
  EXPECT_EXIT(
      {
        StartOnTheHost();
        PcSetExitProc(ReportChain);
        PcSetHangUpHandler(LeaveTheHangUp);
        raise(SIGHUP);
        PcIdleAtMost(10);
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(128 + SIGHUP), "^exit chain ran\n$");
}

void HangUpDuringTheEnd() {
  // The line printed after the raise shows that the signal did not cut the handler short, and
  // status 0 that it did not replace the halt's code.
  raise(SIGHUP);
  std::fprintf(stderr, "exit chain ran\n");
}

TEST(ProgramDeathTest, ASignalWhileTheProgramEndsLetsTheExitChainFinish) {
  EXPECT_EXIT(
      {
        StartOnTheHost();
        PcSetExitProc(HangUpDuringTheEnd);
        PcHalt(0);
      },
      ::testing::ExitedWithCode(0), "^exit chain ran\n$");
}

}  // namespace
