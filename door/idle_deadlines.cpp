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

// The status line is refreshed only by a key wait, a thousand polls apart;
// until that refresh has shown the new minutes (or put the user line back
// after the help) the wait's time slices must not block.
bool StatusRefreshDue() {
  return DoorSession.InKeyWait && DoorSession.StatusLineOn &&
         (DoorSession.StatusRedraw || DoorSession.StatusMinutesShown != DoorMinutesLeft());
}

// A wait for a key whose caller has no whole minute left ends the call at
// its next check, up to a thousand polls on: its time slices must not block
// until then, with the status line shown or not.
bool TimeLimitDue() {
  return (DoorSession.InKeyWait || DoorSession.InKeyPoll) && DoorTimeOver();
}

}  // namespace

int DoorMillisecondsToDeadline() {
  if (StatusRefreshDue() || TimeLimitDue()) return 0;
  int next = MillisecondsToCallersNextMinute();
  const int keyExpiry = CallerKeysMillisecondsToExpiry();
  if (keyExpiry >= 0) next = std::min(next, keyExpiry);
  const uint64_t now = ClockMonotonicMs();
  if (shortWaitsEndMs > now) next = std::min(next, int(shortWaitsEndMs - now));
  return next;
}

void DoorIdleDeadlinesInstall() {
  shortWaitsEndMs = 0;
  PcIdleAddDeadlineSource(DoorMillisecondsToDeadline);
}

void DoorLimitIdleWaits(int milliseconds) {
  shortWaitsEndMs = ClockMonotonicMs() + uint64_t(std::max(milliseconds, 0));
}

void GiveUpShortTimeSlice() {
  DoorLimitIdleWaits(kShortSliceMs);
  GiveUpTimeSlice();
}
