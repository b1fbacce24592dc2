/*
 * Copies the operating system's date and time into the door layer's own structs, narrowing the
 * year to 16 bits.
 */
#include "door/clock.h"

#include "pc/clock.h"

DoorDate DoorGetDate() {
  const DosDate date = ClockGetDate();
  return DoorDate{static_cast<int16_t>(date.year), date.month, date.day, date.weekday};
}

DoorTime DoorGetTime() {
  const DosTime now = ClockGetTime();
  return DoorTime{now.hour, now.minute, now.second, now.hundredths};
}
