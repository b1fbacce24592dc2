#pragma once
// Giving up a time slice. On the host this blocks until the local keyboard or
// a watched line has input, a watched line hangs up, a signal arrives or the
// earliest deadline of the registered sources comes, so that an idle program
// uses no CPU, still answers a key at once and still changes what it shows
// when its time says so.
#include <climits>

// What one idle wait advances the fake clock by in tests.
constexpr int kPcIdleSliceMs = 50;

void PcIdle();
// An idle wait that also ends after the given milliseconds: for waits on
// something no descriptor announces (a line taking output, modem lines).
void PcIdleAtMost(int milliseconds);

// Line endpoints register the descriptors whose input ends an idle wait.
void PcIdleWatchFd(int fd);
void PcIdleUnwatchFd(int fd);
// While the hooks run after a host wait: what that wait saw on a watched
// descriptor (its poll events, 0 when nothing happened there), so that the
// line need not ask again. True once per wait and descriptor; false when the
// wait did not look at the descriptor or the answer has been taken.
bool PcIdleTakeWaitResult(int fd, short& revents);
// A deadline source returns in how many milliseconds from now the program
// must run again although nothing arrived (0 or less: at once), or
// kPcIdleNoDeadline. A source added twice is asked once.
constexpr int kPcIdleNoDeadline = INT_MAX;
void PcIdleAddDeadlineSource(int (*millisecondsToNext)());
// How long an idle wait would block now without input: until the earliest
// deadline, and never longer than kPcIdleLongestWaitMs, a guard against a
// clock that jumps.
constexpr int kPcIdleLongestWaitMs = 60000;
int PcIdleWaitMs();
// How long the idle wait under way may block (PcIdleWaitMs, or less for
// PcIdleAtMost): for a test double that blocks as the host does.
int PcIdleCurrentWaitMs();
// Run after every idle wait and every slice of a delay (the interrupt model
// delivers pending IRQs here); a hook added twice runs once.
void PcIdleAddHook(void (*hook)());
void PcIdleRunHooks();
// Run just before an idle wait or a delay blocks: output still held in
// buffers goes out first, so a reply never waits for the end of the wait.
void PcIdleAddFlushHook(void (*hook)());
// Runs the flush hooks: before every wait, and when a look at the keyboard
// finds no key (a key wait has begun; its first time slice comes only a
// hundred polls later).
void PcIdleFlushOutput();
// What every wait does before it blocks: a pending termination signal ends
// the program, the terminal view is brought up to date, the flush hooks run.
void PcIdleBeforeWait();

// What an idle wait does once the hooks have flushed the output: the host's
// blocks on the keyboard and the watched descriptors for the milliseconds
// given, unless another wait is installed (the tests' scripted wait,
// tests/doubles/scripted_idle.h).
class IdleWait {
 public:
  virtual ~IdleWait() = default;
  virtual void Wait(int milliseconds) = 0;
};
// Null puts the host's wait back.
void PcIdleUseWait(IdleWait* wait);
