#pragma once
// Today's date and the time of day as the operating system reports them, for
// the game above the door layer.
#include <cstdint>

struct DoorDate {
  int16_t year;     // four digits
  int16_t month;    // 1-12
  int16_t day;      // 1-31
  int16_t weekday;  // 0 = Sunday
};

struct DoorTime {
  int16_t hour;        // 0-23
  int16_t minute;      // 0-59
  int16_t second;      // 0-59
  int16_t hundredths;  // 0-99
};

DoorDate DoorGetDate();
DoorTime DoorGetTime();
