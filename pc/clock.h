#pragma once
// Date and time of day in local time (DOS 2Ah / 2Ch) and delays.
// Host: the standard C time functions, so a test can shift them with
// libfaketime. Another source of time (the tests' fake clock,
// tests/doubles/fake_clock.h) is installed with ClockUseSource.
#include <cstdint>

struct DosDate {
  uint16_t year;
  uint8_t month;    // 1-12
  uint8_t day;      // 1-31
  uint8_t weekday;  // 0 = Sunday
};
struct DosTime {
  uint8_t hour, minute, second, hundredths;
};

DosDate ClockGetDate();
DosTime ClockGetTime();
// Does what every wait does first (PcIdleBeforeWait), then blocks for the
// given milliseconds.
void ClockDelay(int milliseconds);
// The same until the given moment of ClockMonotonicUs (at once when it has
// passed): for a run of pauses each ending at its own deadline, however long
// the work between them took.
void ClockDelayUntilUs(uint64_t deadlineUs);
// Milliseconds on a monotonic clock, for timed polls.
uint64_t ClockMonotonicMs();
// The same clock in microseconds.
uint64_t ClockMonotonicUs();

// Where the time comes from: the host's clock unless another source is
// installed.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual DosDate Date() const = 0;
  virtual DosTime Time() const = 0;
  virtual uint64_t MonotonicUs() const = 0;
  // Blocks until the deadline of MonotonicUs (still ahead when called),
  // running the idle hooks (PcIdleRunHooks) after each slice of the wait.
  virtual void WaitUntilUs(uint64_t deadlineUs) = 0;
};
// Null puts the host's clock back.
void ClockUseSource(ClockSource* source);
