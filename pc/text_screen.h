#pragma once
// The colour text screen of the PC: 80 x 25 cells of character and attribute
// (the 4000 bytes at B800h), the cursor, the output window and the current
// text attribute, with the CRT treatment of BEL, BS, CR and LF.
// Positions are column,row counted from 1.
#include <cstdint>
#include <string_view>

#include "pc/text_colours.h"

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr int kScreenBytes = kScreenColumns * kScreenRows * 2;
constexpr uint16_t kTextModeColor80 = 3;

struct TextScreenState {
  uint8_t video[kScreenBytes];  // row-major; character byte, then attribute byte
  int windowLeft, windowTop, windowRight, windowBottom;  // absolute, inclusive
  int cursorColumn, cursorRow;                           // absolute
  uint8_t textAttr;  // foreground in bits 0-3, background in bits 4-6, blink in bit 7
  uint16_t textMode;
  bool cursorHidden;                 // cursor shape switched off (video BIOS 01h, CX=2000h)
  uint8_t cursorStartLine, cursorEndLine;
};
extern TextScreenState TextScreen;

// Power-on state: all cells blank light grey on black, whole-screen window,
// cursor at 1,1, mode 3.
void ScreenReset();

void ScreenWindow(int left, int top, int right, int bottom);  // ignored when invalid
void ScreenTextColor(int color);       // 0-15, 16-31 blinking
void ScreenTextBackground(int color);  // 0-7
void ScreenGotoXY(int column, int row);  // relative to the window; outside it: ignored
int ScreenWhereX();                      // cursor column relative to the window
int ScreenWhereY();                      // cursor row relative to the window

// Text at the cursor in the current attribute; wraps at the window's right
// edge and scrolls the window at its bottom. BEL sounds, BS moves left within
// the line, CR returns to the window's left edge, LF moves down (scrolling).
void ScreenWrite(std::string_view text);
void ScreenWriteChar(uint8_t ch);
void ScreenWriteLn(std::string_view text = {});
// Text at the cursor as ScreenWrite writes it, but every byte is stored as
// its glyph: BEL, BS, CR and LF are characters like any other.
void ScreenWriteGlyphs(std::string_view text);
void ScreenClrScr();  // the window filled with blanks in the current attribute, cursor home
void ScreenClrEol();  // from the cursor to the window's right edge

uint16_t ScreenTextMode();
void ScreenSetTextMode(uint16_t mode);  // switching the mode clears the screen

// Stores the characters in the cells from column,row (absolute) to the right
// in the current attribute, as a program writing to B800h does: the cursor
// stays, nothing scrolls, control characters show as glyphs; cut off at the
// screen's right edge.
void ScreenPutText(int column, int row, std::string_view text);
// Copies 4000 bytes unchanged into the screen memory.
void ScreenCopyImage(const uint8_t* image);

uint8_t ScreenCellChar(int column, int row);  // absolute
uint8_t ScreenCellAttr(int column, int row);  // absolute
// The characters of one row (absolute), 80 bytes, for tests and logs.
std::string_view ScreenRowText(int row);

// Called on BEL; the terminal view sets it. Null means silent.
extern void (*ScreenBellHook)();
