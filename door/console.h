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

// The sysop's side of the key wait, installed by the start-up: the status
// line refresh (at the first poll of each wait while the status line is on)
// and the hot keys F1-F10 (1-10; returns the key the wait delivers, 0 for
// none). Without them the wait shows no status line and ignores F1-F10.
void DoorSetKeyWaitHooks(void (*statusRefresh)(), uint8_t (*hotKey)(int functionKey));
