// Idle waits: on the host a poll(2) on the keyboard and the watched lines
// until the earliest deadline, or whatever other wait is installed.
#include "pc/idle.h"

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <vector>

#include "pc/program.h"
#include "pc/terminal_view.h"

namespace {

std::vector<int> watched;
std::vector<void (*)()> hooks;
std::vector<void (*)()> flushHooks;
std::vector<int (*)()> deadlineSources;
int currentWaitMs = 0;

// The watched descriptors' answers of the last host wait not yet taken,
// until its hooks have run.
struct WaitResult {
  int fd;
  short revents;
};
std::vector<WaitResult> waitResults;

template <typename Hook>
void AddOnce(std::vector<Hook>& list, Hook hook) {
  for (auto h : list) {
    if (h == hook) return;
  }
  list.push_back(hook);
}

// The signals that end the program are held back from the test of their
// flag until the wait itself, which lets them in: one that arrives between
// the two still ends the wait at once.
void WaitForInput(int milliseconds) {
  pollfd fds[17];
  nfds_t count = 0;
  const int keyboard = TerminalViewInputFd();
  if (keyboard >= 0) fds[count++] = pollfd{keyboard, POLLIN, 0};
  const nfds_t firstWatched = count;
  for (int fd : watched) {
    if (count == sizeof fds / sizeof fds[0]) break;
    fds[count++] = pollfd{fd, POLLIN | POLLRDHUP, 0};
  }
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int signo : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&ending, signo);
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  int ready = -1;
  if (!PcEndSignalPending()) {
    const timespec timeout{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    ready = ppoll(fds, count, &timeout, &before);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  // A wait cut short by a signal or an error saw nothing reliable.
  if (ready < 0) return;
  for (nfds_t i = firstWatched; i < count; ++i) waitResults.push_back({fds[i].fd, fds[i].revents});
}

class HostWait : public IdleWait {
 public:
  void Wait(int milliseconds) override { WaitForInput(milliseconds); }
};

HostWait hostWait;
IdleWait* idleWait = &hostWait;

// The deadlines are asked after the flush, which may itself have waited for
// a slow line.
void Wait(int atMostMs) {
  PcIdleBeforeWait();
  currentWaitMs = std::min(atMostMs, PcIdleWaitMs());
  idleWait->Wait(currentWaitMs);
  PcIdleRunHooks();
  waitResults.clear();
  PcCheckSignals();
}

}  // namespace

void PcIdleBeforeWait() {
  PcCheckSignals();
  TerminalViewRefresh();
  PcIdleFlushOutput();
}

void PcIdleFlushOutput() {
  for (size_t i = 0; i < flushHooks.size(); ++i) flushHooks[i]();
}

void PcIdle() { Wait(kPcIdleLongestWaitMs); }

void PcIdleAtMost(int milliseconds) { Wait(milliseconds); }

void PcIdleRunHooks() {
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

bool PcIdleTakeWaitResult(int fd, short& revents) {
  const auto result = std::find_if(waitResults.begin(), waitResults.end(),
                                   [fd](const WaitResult& r) { return r.fd == fd; });
  if (result == waitResults.end()) return false;
  revents = result->revents;
  waitResults.erase(result);
  return true;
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

void PcIdleAddDeadlineSource(int (*millisecondsToNext)()) {
  AddOnce(deadlineSources, millisecondsToNext);
}

int PcIdleWaitMs() {
  int earliest = kPcIdleLongestWaitMs;
  for (size_t i = 0; i < deadlineSources.size(); ++i)
    earliest = std::min(earliest, deadlineSources[i]());
  return std::max(earliest, 0);
}

int PcIdleCurrentWaitMs() { return currentWaitMs; }

void PcIdleUseWait(IdleWait* wait) { idleWait = wait ? wait : &hostWait; }
