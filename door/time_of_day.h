#pragma once
// The time of day as the operating system reports it, for the game above the
// door layer.
#include <cstdint>

struct DoorTime {
  int16_t hour;        // 0-23
  int16_t minute;      // 0-59
  int16_t second;      // 0-59
  int16_t hundredths;  // 0-99
};

DoorTime DoorGetTime();
