#include "door/idle_deadlines.h"

#include <algorithm>
#include <cstdint>

#include "door/caller_keys.h"
#include "door/console.h"
#include "door/environment.h"
#include "door/session.h"
#include "pc/clock.h"
#include "pc/idle.h"

namespace {

constexpr int kShortSliceMs = 50;
uint64_t shortWaitsEndMs = 0;  // on ClockMonotonicMs
// A time slice with a deadline of its own, while it is under way.
struct SliceUnderWay {
  bool on;
  uint64_t endMs;  // on ClockMonotonicMs
};
SliceUnderWay slice{};
bool (*statusRefreshDue)() = nullptr;

// The minutes used are whole minutes of the seconds since StartTime (across
// midnight as DoorElapsed counts them); they next change when those seconds
// reach the next multiple of 60. The hundredths already gone are taken off;
// the part of a hundredth the clock does not show makes the wake at most
// 10 ms late, never early.
int MillisecondsToCallersNextMinute() {
  const DosTime now = ClockGetTime();
  const int32_t elapsed = DoorSecondsSinceStart(now.hour, now.minute, now.second);
  const int32_t intoMinute = (elapsed % 60 + 60) % 60;
  return std::max((60 - intoMinute) * 1000 - now.hundredths * 10, 1);
}

// A wait for a key whose caller has no whole minute left ends the call at
// its next check, up to a thousand polls on: its time slices must not block
// until then, with the status line shown or not.
bool TimeLimitDue() {
  return (DoorInKeyWait() || DoorInKeyPoll()) && DoorTimeOver();
}

}  // namespace

int DoorMillisecondsToDeadline() {
  if (statusRefreshDue() || TimeLimitDue()) return 0;
  int next = MillisecondsToCallersNextMinute();
  const int keyExpiry = CallerKeysMillisecondsToExpiry();
  if (keyExpiry >= 0) next = std::min(next, keyExpiry);
  const uint64_t now = ClockMonotonicMs();
  if (shortWaitsEndMs > now) next = std::min(next, int(shortWaitsEndMs - now));
  if (slice.on) next = std::min(next, slice.endMs > now ? int(slice.endMs - now) : 0);
  return next;
}

void DoorIdleDeadlinesInstall(bool (*refreshDue)()) {
  statusRefreshDue = refreshDue;
  shortWaitsEndMs = 0;
  slice = SliceUnderWay{};
  PcIdleAddDeadlineSource(DoorMillisecondsToDeadline);
}

void DoorLimitIdleWaits(int milliseconds) {
  shortWaitsEndMs = ClockMonotonicMs() + uint64_t(std::max(milliseconds, 0));
}

void GiveUpShortTimeSlice() {
  DoorLimitIdleWaits(kShortSliceMs);
  GiveUpTimeSlice();
}

// The deadline holds for the waits of the slice itself, also one that begins
// after it has passed (a busy host), and is taken down however the slice ends
// (a test's end of the program throws through it).
void GiveUpTimeSliceWithin(int milliseconds) {
  struct UnderWay {
    explicit UnderWay(int ms) { slice = {true, ClockMonotonicMs() + uint64_t(std::max(ms, 0))}; }
    ~UnderWay() { slice.on = false; }
  } underWay(milliseconds);
  GiveUpTimeSlice();
}
