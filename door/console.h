#pragma once
// The door console: every operation acts on the remote caller (ANSI through
// the serial line) and on the local screen at once. The game never builds an
// escape sequence itself.
#include <cstdint>
#include <string_view>

// The key waits hand on DOS key codes, local and remote keys alike; colours
// are the PC's text colours on both sides.
#include "pc/key_codes.h"
#include "pc/text_colours.h"

void DoorWrite(std::string_view text);
void DoorWriteLn(std::string_view text = {});
void DoorWriteChar(uint8_t ch);
// Text that comes from a file or a drop file (names, topics, questions,
// score texts): the caller gets each control byte (00h-1Fh, 7Fh) as a blank,
// so no stored text acts on his terminal; the local screen shows every byte
// as its glyph, so both sides keep the same columns.
void DoorWriteStored(std::string_view text);
void DoorGotoXY(int column, int row);
void DoorClearScreen();
void DoorClearEol();
void DoorSetForeground(int color);  // 0-31
void DoorSetBackground(int color);  // 0-7
void DoorSetColors(int foreground, int background);
uint8_t DoorReadKey();  // never 0, 1 or 14
// The same for a line being typed (the answer editor, the chat): the Enter
// that a terminal in line mode sends behind the line is this line's end,
// where a prompt of one key drops it (door/caller_keys.h).
uint8_t DoorReadLineKey();
// While set, the Up and Down keys of the caller and of the local keyboard
// arrive as these characters (the topic list's 8 and 2); 0 and 0 drop them
// again, as every other cursor key is dropped.
void DoorSetArrowKeys(uint8_t up, uint8_t down);
bool DoorKeyPressed();
// A key wait refreshing the status line runs; the game is polling
// DoorKeyPressed for a key not yet typed.
bool DoorInKeyWait();
bool DoorInKeyPoll();
// No key wait or poll running (program start; tests).
void DoorConsoleReset();
int16_t DoorMinutesLeft();
// The board's time limit: no whole minute of the caller's time is left.
bool DoorTimeOver();
uint16_t DoorMinutesUsed();

// Elapsed time since StartTime by the wall clock, with the midnight rule.
struct ElapsedTime {
  int32_t hours, minutes, seconds;
};
ElapsedTime DoorElapsed();
// Seconds from StartTime to the given time of day; an hour before the start's
// is on the next day (the call crossed midnight).
int32_t DoorSecondsSinceStart(int hour, int minute, int second);

// A pause of the given milliseconds (the local screen is brought up to date
// first); nothing is polled meanwhile.
void DoorDelay(int milliseconds);

// The sysop's side of the key wait, installed by the start-up: the status
// line refresh (at the first poll of each wait and every 1001 polls after,
// while the status line is on), the time limit (at the same polls of every
// wait, those of DoorKeyPressed included, where no refresh enforces it) and
// the hot keys F1-F10 (1-10; returns the key the wait delivers, 0 for none).
// Without them the wait shows no status line, ignores F1-F10 and never ends
// the call for time.
void DoorSetKeyWaitHooks(void (*statusRefresh)(), void (*timeLimit)(),
                         uint8_t (*hotKey)(int functionKey));
