#pragma once
// The door console: every operation acts on the remote caller (ANSI through
// the serial line) and on the local screen at once. The game never builds an
// escape sequence itself.
#include <cstdint>
#include <string_view>

void DoorWrite(std::string_view text);
void DoorWriteLn(std::string_view text = {});
void DoorWriteChar(uint8_t ch);
void DoorGotoXY(int column, int row);
void DoorClearScreen();
void DoorClearEol();
void DoorSetForeground(int color);  // 0-31
void DoorSetBackground(int color);  // 0-7
void DoorSetColors(int foreground, int background);
uint8_t DoorReadKey();  // never 0, 1 or 14
bool DoorKeyPressed();
int16_t DoorMinutesLeft();
uint16_t DoorMinutesUsed();

// Elapsed time since StartTime by the wall clock, with the midnight rule.
struct ElapsedTime {
  int32_t hours, minutes, seconds;
};
ElapsedTime DoorElapsed();

// Local-only output (start-up messages, carrier loss, status line), never
// sent to the caller; logged to standard error when the screen is headless.
void LocalWrite(std::string_view text);
void LocalWriteLn(std::string_view text = {});
