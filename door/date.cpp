/*
 * Repackages the clock's date as a DoorDate, narrowing the year to 16 bits.
 */
#include "door/date.h"

#include "pc/clock.h"

DoorDate DoorGetDate() {
  const DosDate date = ClockGetDate();
  return DoorDate{static_cast<int16_t>(date.year), date.month, date.day, date.weekday};
}
