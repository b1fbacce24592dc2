#pragma once
// Runs work in a child process: for work that may end the program or hang,
// and for work that must meet file modes as an ordinary user does. Returns the
// code work returned, 100 + the exit code when the work ended the program,
// or 128 + the signal when the child was killed, by the deadline (SIGALRM)
// among others.
//
//   chmod("QUIZALMA.DAT", 0);
//   EXPECT_EQ(RunInChild([] { PrepareDataFiles(); return 0; }, {.ordinaryUser = true}), 105);
#include <sys/types.h>

#include <functional>

constexpr int kChildDeadlineSignal = 128 + 14;

struct ChildOptions {
  // When the tests run as root the child drops to nobody (65534), whom
  // root's own files then keep out; the current directory is opened to
  // everybody first.
  bool ordinaryUser = false;
  unsigned deadlineSeconds = 20;
};

int RunInChild(const std::function<int()>& work, const ChildOptions& options = {});

// A child that waits until gate (a pipe) is closed at its writing end by
// every process holding it, then runs work and ends with the code it returned
// (99 when it threw). Returns the child's id.
pid_t StartBehindGate(const int gate[2], const std::function<int()>& work);

// Crash tests: runs work in a child and kills it with SIGKILL after delayUs
// (never when delayUs is negative); true when the kill came before the work
// was done.
bool RunKilledAfter(const std::function<int()>& work, long delayUs);

// The span that random kills of work fall in: the shortest of a few whole,
// unkilled runs, each after prepare (on a busy machine one run may take far
// longer than those that follow, whose kills would then miss); -1 when a run
// died.
long ShortestWholeRunUs(const std::function<void()>& prepare, const std::function<int()>& work);

// The number of kills a crash test makes: QUIZ_CRASH_RUNS, 30 when unset.
int CrashTestKills();
