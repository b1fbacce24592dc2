// The fake clock: days since 1970 and milliseconds of the day, and a
// monotonic count of milliseconds, moved only by waits and by the test.
#include "tests/doubles/fake_clock.h"

#include "pc/idle.h"

namespace {

constexpr int64_t kMsPerDay = 86400000;

// Howard Hinnant's civil-calendar conversions.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // From March on, adding -3 wraps in unsigned arithmetic and still comes out right: December
  // gives 9, so 16 December is day 275 + 15 = 290.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

DosDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing, so the last day of a 400-year era, 146096, gives year
  // 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
  // The + 7 keeps the sum from going negative before 1970: day -1 gives 3, a Wednesday.
  const int64_t weekday = ((z - 719468) % 7 + 7 + 4) % 7;  // 1970-01-01 was a Thursday
  return DosDate{static_cast<uint16_t>(y), static_cast<uint8_t>(m), static_cast<uint8_t>(d),
                 static_cast<uint8_t>(weekday)};
}

class FakeClock : public ClockSource {
 public:
  int64_t days = 0;  // since 1970-01-01
  int64_t msOfDay = 0;
  uint64_t monotonicMs = 0;

  DosDate Date() const override { return CivilFromDays(days); }

  DosTime Time() const override {
    return DosTime{static_cast<uint8_t>(msOfDay / 3600000), static_cast<uint8_t>(msOfDay / 60000 % 60),
                   static_cast<uint8_t>(msOfDay / 1000 % 60), static_cast<uint8_t>(msOfDay / 10 % 100)};
  }

  uint64_t MonotonicUs() const override { return monotonicMs * 1000; }

  // The whole wait at once, in whole milliseconds, and the hooks once.
  void WaitUntilUs(uint64_t deadlineUs) override {
    // Rounded up so that the clock does not stop short of the deadline: 1500 us ahead advances it
    // by 2 ms.
    ClockTestAdvance(static_cast<int>((deadlineUs - MonotonicUs() + 999) / 1000));
    PcIdleRunHooks();
  }

  void Advance(int milliseconds) {
    monotonicMs += static_cast<uint64_t>(milliseconds);
    msOfDay += milliseconds;
    // Carries past midnight: 86399990 + 50 ms becomes the next day at 40 ms.
    days += msOfDay / kMsPerDay;
    msOfDay %= kMsPerDay;
  }
};

FakeClock fake;

}  // namespace

void ClockTestSet(DosDate date, DosTime time) {
  ClockUseSource(&fake);
  fake.days = DaysFromCivil(date.year, date.month, date.day);
  fake.msOfDay = ((time.hour * 60 + time.minute) * 60 + time.second) * 1000LL + time.hundredths * 10;
}

void ClockTestAdvance(int milliseconds) {
  // Zero and negative steps are dropped, so the clock cannot be turned back through here.
  if (milliseconds > 0) fake.Advance(milliseconds);
}

void ClockTestUseHost() { ClockUseSource(nullptr); }

void ClockTestReset() {
  fake.monotonicMs = 0;
  // The weekday given is not used: Date() works it out from the day count, 20803, as 3.
  ClockTestSet(DosDate{2026, 12, 16, 3}, DosTime{10, 0, 0, 0});
}
