// Idle waits: on the host a poll(2) on the keyboard and the watched lines,
// 50 ms at most; in tests whatever the test's handler does.
#include "pc/idle.h"

#include <poll.h>

#include <vector>

#include "pc/program.h"
#include "pc/terminal_view.h"
#include "pc/test_doubles.h"

namespace {

bool testDouble = false;
void (*testHandler)() = nullptr;

std::vector<int> watched;
std::vector<void (*)()> hooks;
std::vector<void (*)()> flushHooks;

void AddOnce(std::vector<void (*)()>& list, void (*hook)()) {
  for (auto h : list) {
    if (h == hook) return;
  }
  list.push_back(hook);
}

void WaitForInput() {
  pollfd fds[17];
  nfds_t count = 0;
  const int keyboard = TerminalViewInputFd();
  if (keyboard >= 0) fds[count++] = pollfd{keyboard, POLLIN, 0};
  for (int fd : watched) {
    if (count == sizeof fds / sizeof fds[0]) break;
    fds[count++] = pollfd{fd, POLLIN, 0};
  }
  poll(fds, count, kPcIdleSliceMs);
}

}  // namespace

void PcIdleBeforeWait() {
  PcCheckSignals();
  TerminalViewRefresh();
  for (size_t i = 0; i < flushHooks.size(); ++i) flushHooks[i]();
}

void PcIdle() {
  PcIdleBeforeWait();
  if (testDouble) {
    if (testHandler) testHandler();
  } else {
    WaitForInput();
  }
  PcIdleRunHooks();
  PcCheckSignals();
}

void PcIdleRunHooks() {
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void PcIdleWatchFd(int fd) {
  for (int w : watched) {
    if (w == fd) return;
  }
  watched.push_back(fd);
}

void PcIdleUnwatchFd(int fd) { std::erase(watched, fd); }

void PcIdleAddHook(void (*hook)()) { AddOnce(hooks, hook); }

void PcIdleAddFlushHook(void (*hook)()) { AddOnce(flushHooks, hook); }

void PcIdleTestSetHandler(void (*handler)()) { testHandler = handler; }

void PcIdleTestReset(void (*handler)()) {
  testDouble = true;
  testHandler = handler;
}
