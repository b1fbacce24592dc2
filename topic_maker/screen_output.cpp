/*
 * Writes characters and attributes straight into the cells of the text screen's memory and reads
 * typed numbers. Text, single characters and field blanks go through one bounds-checked cell
 * writer, while row clearing goes through the screen library. The current colours and the cursor
 * are shared state: writing text changes both, and a character put at the cursor afterwards takes
 * them over.
 */
#include "topic_maker/screen_output.h"

#include <cstring>

#include "pc/text_screen.h"

namespace {
void PutCell(int column, int row, uint8_t ch, uint8_t attr) {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  // A cell is two bytes, character then attribute, and positions count from 1: column 2, row 2 is
  // at byte (80 + 1) * 2 = 162.
  uint8_t* cell = &TextScreen.video[((row - 1) * kScreenColumns + column - 1) * 2];
  cell[0] = ch;
  cell[1] = attr;
}
}  // namespace

void SetTextColours(int foreground, int background) {
  ScreenTextColor(foreground);
  ScreenTextBackground(background);
}

void PutTextAt(int column, int row, int foreground, int background, std::string_view text) {
  SetTextColours(foreground, background);
  const uint8_t attr = TextAttribute(foreground, background);
  for (size_t i = 0; i < text.size() && column + int(i) <= kScreenColumns; ++i)
    PutCell(column + int(i), row, uint8_t(text[i]), attr);
  const int end = column + int(text.size());
  // Text cut at the right edge leaves the cursor on column 80: five characters from column 78 fill
  // three cells.
  ScreenGotoXY(end <= kScreenColumns ? end : kScreenColumns, row);
}

void PutPartsAt(int column, int row, int background, std::initializer_list<TextPart> parts) {
  for (const TextPart& part : parts) {
    PutTextAt(column, row, part.colour, background, part.text);
    column += int(part.text.size());
  }
}

// A DOS program writes such a character straight into screen memory, so a
// typed control code shows as its glyph instead of moving the cursor.
void PutCharAtCursor(uint8_t ch) {
  const int column = TextScreen.cursorColumn;
  const int row = TextScreen.cursorRow;
  // The mask drops the top attribute bit, which is blink or bright background.
  PutCell(column, row, ch, TextScreen.textAttr & 0x7F);
  if (column < kScreenColumns) ScreenGotoXY(column + 1, row);
}

void ClearRowsFrom(int column, int firstRow, int lastRow) {
  // Clearing to the end of the line fills with the current background, so black must be set first.
  ScreenTextBackground(Colour::Black);
  for (int row = firstRow; row <= lastRow; ++row) {
    ScreenGotoXY(column, row);
    ScreenClrEol();
  }
}

void ClearField(int column, int row, int width) {
  for (int i = 0; i < width; ++i) PutCell(column + i, row, ' ', kFieldAttr);
}

void DrawPanel(const PanelBox& box) {
  ScreenImage image;
  // The panel is drawn on a copy of the live screen, so the cells around it survive the copy back.
  std::memcpy(image.bytes, TextScreen.video, sizeof image.bytes);
  ImageDrawPanel(image, box);
  ScreenCopyImage(image.bytes);
}

int WholeNumberValue(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  if (at == text.size()) return 0;
  int value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return 0;
    // Once six digits are held, later ones are still checked but no longer added, so the value
    // stays at 999999 or less and cannot overflow.
    if (value < 100000) value = value * 10 + (text[at] - '0');
  }
  return negative ? -value : value;
}
