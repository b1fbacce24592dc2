#pragma once
// Today's date as the operating system reports it, for the game above the
// door layer.
#include <cstdint>

struct DoorDate {
  int16_t year;     // four digits
  int16_t month;    // 1-12
  int16_t day;      // 1-31
  int16_t weekday;  // 0 = Sunday
};

DoorDate DoorGetDate();
