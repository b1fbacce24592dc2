#pragma once
// Runs work in a child process: for work that may end the program or hang,
// and for work that must meet file modes as an ordinary user does. Returns the
// code work returned, 100 + the exit code when the work ended the program,
// or 128 + the signal when the child was killed, by the deadline (SIGALRM)
// among others.
//
//   chmod("QUIZALMA.DAT", 0);
//   EXPECT_EQ(RunInChild([] { PrepareDataFiles(); return 0; }, {.ordinaryUser = true}), 105);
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
