// Local date and time from the C library (so libfaketime can shift them), or
// from whatever other source is installed.
#include "pc/clock.h"

#include <sys/time.h>
#include <time.h>

#include "pc/idle.h"
#include "pc/program.h"

namespace {

struct tm LocalNow(suseconds_t* microseconds) {
  struct timeval now = {};
  gettimeofday(&now, nullptr);
  time_t seconds = now.tv_sec;
  struct tm local = {};
  localtime_r(&seconds, &local);
  if (microseconds) *microseconds = now.tv_usec;
  return local;
}

void SleepUntilUs(uint64_t deadlineUs) {
  const struct timespec until = {static_cast<time_t>(deadlineUs / 1000000),
                                 static_cast<long>(deadlineUs % 1000000) * 1000L};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) PcCheckSignals();
}

class HostClock : public ClockSource {
 public:
  DosDate Date() const override {
    const struct tm local = LocalNow(nullptr);
    return DosDate{static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
                   static_cast<uint8_t>(local.tm_mday), static_cast<uint8_t>(local.tm_wday)};
  }

  DosTime Time() const override {
    suseconds_t microseconds = 0;
    const struct tm local = LocalNow(&microseconds);
    return DosTime{static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
                   static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec),
                   static_cast<uint8_t>(microseconds / 10000)};
  }

  uint64_t MonotonicUs() const override {
    struct timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec / 1000);
  }

  // The sleep ends at the deadline itself, in slices of at most 50 ms for the
  // hooks, so that the interrupt model still delivers what arrives on the
  // line meanwhile.
  void WaitUntilUs(uint64_t deadlineUs) override {
    constexpr uint64_t kSliceUs = 50000;
    for (uint64_t now = MonotonicUs(); now < deadlineUs; now = MonotonicUs()) {
      SleepUntilUs(deadlineUs - now < kSliceUs ? deadlineUs : now + kSliceUs);
      PcIdleRunHooks();
      PcCheckSignals();
    }
  }
};

HostClock hostClock;
ClockSource* source = &hostClock;

}  // namespace

void ClockUseSource(ClockSource* newSource) { source = newSource ? newSource : &hostClock; }

DosDate ClockGetDate() { return source->Date(); }

DosTime ClockGetTime() { return source->Time(); }

void ClockDelay(int milliseconds) {
  ClockDelayUntilUs(source->MonotonicUs() + static_cast<uint64_t>(milliseconds > 0 ? milliseconds : 0) * 1000);
}

// The whole milliseconds of ClockMonotonicMs would make every short delay up
// to a millisecond longer.
void ClockDelayUntilUs(uint64_t deadlineUs) {
  PcIdleBeforeWait();
  if (deadlineUs > source->MonotonicUs()) source->WaitUntilUs(deadlineUs);
}

uint64_t ClockMonotonicUs() { return source->MonotonicUs(); }

uint64_t ClockMonotonicMs() { return source->MonotonicUs() / 1000; }
