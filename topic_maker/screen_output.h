#pragma once
// Writing on the live text screen: text in a colour at a place, raw cells,
// cleared rows and the shared panels drawn over what the screen shows.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/screen_drawing.h"

// Text at column,row in foreground on background; the cursor stays behind it.
// Every byte is put into its cell as it is (no control codes act), and text
// that would run past column 80 is cut there.
void PutTextAt(int column, int row, int foreground, int background, std::string_view text);
// Texts written one behind the other from column, each in its colour.
struct TextPart {
  int colour;
  std::string_view text;
};
void PutPartsAt(int column, int row, int background, std::initializer_list<TextPart> parts);
// Sets the text colour and background for what follows.
void SetTextColours(int foreground, int background);
// The character in the cell under the cursor, in the current colours; the
// cursor moves one column right.
void PutCharAtCursor(uint8_t ch);
// Rows first to last blanked in black from column to the right edge.
void ClearRowsFrom(int column, int firstRow, int lastRow);
// An input field's cells blanked, black on grey.
void ClearField(int column, int row, int width);
// A panel with its shadow drawn over the screen as it stands.
void DrawPanel(const PanelBox& box);
// Whole-number text as Pascal's Val reads it: leading blanks, a sign, digits
// and nothing behind them; anything else is 0.
int WholeNumberValue(std::string_view text);
