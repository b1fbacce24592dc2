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

// A pause of the given milliseconds (the local screen is brought up to date
// first); nothing is polled meanwhile.
void DoorDelay(int milliseconds);

// Local-only output (start-up messages, carrier loss, status line), never
// sent to the caller, also while the local screen is off. When the screen is
// headless each line also goes to standard error (control characters left
// out), so the board's log shows why the door ended.
void LocalWrite(std::string_view text);
void LocalWriteLn(std::string_view text = {});
// Logs a line begun with LocalWrite that will get no line end.
void LocalFlushLog();
// The local side's colours, as the console sets them: left alone on a
// monochrome screen (ColorDisplay clear), always remembered as the last local
// colours.
void LocalSetColors(int foreground, int background);
// Clears the local output window.
void LocalClearScreen();
