/*
 * Takes one clock reading, so all four fields belong to the same moment.
 */
#include "door/time_of_day.h"

#include "pc/clock.h"

DoorTime DoorGetTime() {
  const DosTime now = ClockGetTime();
  return DoorTime{now.hour, now.minute, now.second, now.hundredths};
}
