// Local date and time from the C library (so libfaketime can shift them), or
// from a fake clock that only moves when the program waits.
#include "pc/clock.h"

#include <sys/time.h>
#include <time.h>

#include "pc/idle.h"
#include "pc/program.h"
#include "pc/test_doubles.h"

namespace {

constexpr int64_t kMsPerDay = 86400000;

bool fake = false;
int64_t fakeDays = 0;   // days since 1970-01-01
int64_t fakeMsOfDay = 0;
uint64_t fakeMonotonicMs = 0;

// Howard Hinnant's civil-calendar conversions.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

DosDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
  const int64_t weekday = ((z - 719468) % 7 + 7 + 4) % 7;  // 1970-01-01 was a Thursday
  return DosDate{static_cast<uint16_t>(y), static_cast<uint8_t>(m), static_cast<uint8_t>(d),
                 static_cast<uint8_t>(weekday)};
}

struct tm LocalNow(suseconds_t* microseconds) {
  struct timeval now = {};
  gettimeofday(&now, nullptr);
  time_t seconds = now.tv_sec;
  struct tm local = {};
  localtime_r(&seconds, &local);
  if (microseconds) *microseconds = now.tv_usec;
  return local;
}

uint64_t HostMonotonicUs() {
  struct timespec now = {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec / 1000);
}

void SleepUntilUs(uint64_t deadlineUs) {
  const struct timespec until = {static_cast<time_t>(deadlineUs / 1000000),
                                 static_cast<long>(deadlineUs % 1000000) * 1000L};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) PcCheckSignals();
}

}  // namespace

DosDate ClockGetDate() {
  if (fake) return CivilFromDays(fakeDays);
  const struct tm local = LocalNow(nullptr);
  return DosDate{static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
                 static_cast<uint8_t>(local.tm_mday), static_cast<uint8_t>(local.tm_wday)};
}

DosTime ClockGetTime() {
  if (fake) {
    const int64_t ms = fakeMsOfDay;
    return DosTime{static_cast<uint8_t>(ms / 3600000), static_cast<uint8_t>(ms / 60000 % 60),
                   static_cast<uint8_t>(ms / 1000 % 60), static_cast<uint8_t>(ms / 10 % 100)};
  }
  suseconds_t microseconds = 0;
  const struct tm local = LocalNow(&microseconds);
  return DosTime{static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
                 static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec),
                 static_cast<uint8_t>(microseconds / 10000)};
}

// The wait is cut into idle-sized slices so that the interrupt model still
// delivers what arrives on the line meanwhile.
void ClockDelay(int milliseconds) {
  if (fake || milliseconds <= 0) {
    PcIdleBeforeWait();
    if (milliseconds <= 0) return;
    ClockTestAdvance(milliseconds);
    PcIdleRunHooks();
    return;
  }
  ClockDelayUntilUs(HostMonotonicUs() + static_cast<uint64_t>(milliseconds) * 1000);
}

// The sleep ends at the deadline itself, in slices of at most 50 ms for the
// hooks; the whole milliseconds of ClockMonotonicMs would make every short
// delay up to a millisecond longer.
void ClockDelayUntilUs(uint64_t deadlineUs) {
  PcIdleBeforeWait();
  if (fake) {
    const uint64_t now = ClockMonotonicUs();
    if (deadlineUs <= now) return;
    ClockTestAdvance(static_cast<int>((deadlineUs - now + 999) / 1000));
    PcIdleRunHooks();
    return;
  }
  constexpr uint64_t kSliceUs = 50000;
  for (uint64_t now = HostMonotonicUs(); now < deadlineUs; now = HostMonotonicUs()) {
    SleepUntilUs(deadlineUs - now < kSliceUs ? deadlineUs : now + kSliceUs);
    PcIdleRunHooks();
    PcCheckSignals();
  }
}

uint64_t ClockMonotonicUs() { return fake ? fakeMonotonicMs * 1000 : HostMonotonicUs(); }

uint64_t ClockMonotonicMs() {
  if (fake) return fakeMonotonicMs;
  struct timespec now = {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec / 1000000);
}

void ClockTestSet(DosDate date, DosTime time) {
  fake = true;
  fakeDays = DaysFromCivil(date.year, date.month, date.day);
  fakeMsOfDay = ((time.hour * 60 + time.minute) * 60 + time.second) * 1000LL + time.hundredths * 10;
}

void ClockTestAdvance(int milliseconds) {
  if (milliseconds <= 0) return;
  fakeMonotonicMs += static_cast<uint64_t>(milliseconds);
  fakeMsOfDay += milliseconds;
  fakeDays += fakeMsOfDay / kMsPerDay;
  fakeMsOfDay %= kMsPerDay;
}

void ClockTestUseHost() { fake = false; }

void ClockTestReset() {
  fakeMonotonicMs = 0;
  ClockTestSet(DosDate{2026, 12, 16, 3}, DosTime{10, 0, 0, 0});
}
