#pragma once
// Test double of the clock (pc/clock.h): a fake clock that starts at the
// given local date and time and moves only when delays and idle waits advance
// it (or the test does). PcTestReset installs it at Wednesday 2026-12-16
// 10:00:00.00 with the monotonic clock at 0.
#include "pc/clock.h"

void ClockTestSet(DosDate date, DosTime time);
void ClockTestAdvance(int milliseconds);
// The fake clock in place again, at the start date and time.
void ClockTestReset();
// The host clock in a test, until the next ClockTestReset.
void ClockTestUseHost();
