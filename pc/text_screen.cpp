// The local text screen as the CRT unit drives it: output goes to the current
// window in the current attribute, the window scrolls on its own.
#include "pc/text_screen.h"

#include <cstring>

namespace {

// Keeps a text screen in memory as character and attribute byte pairs, with a window, cursor and
// current attribute that the output calls share. Written text goes through the control-code
// handling or straight to glyph output, and both store at the cursor, wrap at the window's right
// edge and scroll only the window's cells. Window and cursor are held in absolute 1-based
// coordinates; cursor calls from outside use window-relative ones. Nothing here draws on a real
// display: readers take the cells from the shared state.
constexpr uint8_t kBlank = ' ';

// Built at compile time, so the screen is valid before any code runs.
constexpr TextScreenState PowerOnState() {
  TextScreenState s{};
  for (int i = 0; i < kScreenBytes; i += 2) {
    s.video[i] = kBlank;
    s.video[i + 1] = kNormalAttr;
  }
  s.windowLeft = 1;
  s.windowTop = 1;
  s.windowRight = kScreenColumns;
  s.windowBottom = kScreenRows;
  s.cursorColumn = 1;
  s.cursorRow = 1;
  s.textAttr = kNormalAttr;
  s.textMode = kTextModeColor80;
  s.cursorHidden = false;
  s.cursorStartLine = 6;
  s.cursorEndLine = 7;
  return s;
}

}  // namespace

constinit TextScreenState TextScreen = PowerOnState();
void (*ScreenBellHook)() = nullptr;

namespace {

// One buffer per row, so the texts of different rows can be held at the same time.
char rowText[kScreenRows][kScreenColumns];

bool OnScreen(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

// Takes absolute 1-based coordinates and checks no range, so callers must stay on the screen. With
// 80 columns, column 3 of row 2 is at byte (80 + 2) * 2 = 164.
uint8_t* Cell(int column, int row) {
  return &TextScreen.video[((row - 1) * kScreenColumns + (column - 1)) * 2];
}

void FillRow(int row, int fromColumn, int toColumn, uint8_t attr) {
  for (int column = fromColumn; column <= toColumn; ++column) {
    uint8_t* cell = Cell(column, row);
    cell[0] = kBlank;
    cell[1] = attr;
  }
}

void ScrollWindowUp() {
  TextScreenState& s = TextScreen;
  const size_t bytes = static_cast<size_t>(s.windowRight - s.windowLeft + 1) * 2;
  // Runs top down so that each row is read before it is overwritten. A one-row window skips the
  // loop and is just blanked.
  for (int row = s.windowTop; row < s.windowBottom; ++row) {
    std::memmove(Cell(s.windowLeft, row), Cell(s.windowLeft, row + 1), bytes);
  }
  FillRow(s.windowBottom, s.windowLeft, s.windowRight, s.textAttr);
}

void LineFeed() {
  if (TextScreen.cursorRow < TextScreen.windowBottom) {
    ++TextScreen.cursorRow;
  } else {
    ScrollWindowUp();
  }
}

// The character in the cell at the cursor, which moves on (wrapping and
// scrolling within the window).
void PutGlyph(uint8_t ch) {
  TextScreenState& s = TextScreen;
  uint8_t* cell = Cell(s.cursorColumn, s.cursorRow);
  cell[0] = ch;
  cell[1] = s.textAttr;
  // The wrap comes right after the last column is filled, not before the next character, so a
  // glyph in the window's bottom right cell scrolls at once.
  if (++s.cursorColumn > s.windowRight) {
    s.cursorColumn = s.windowLeft;
    LineFeed();
  }
}

}  // namespace

// The bell hook is not part of this state and stays set.
void ScreenReset() { TextScreen = PowerOnState(); }

void ScreenWindow(int left, int top, int right, int bottom) {
  // A bad rectangle is refused whole: the old window and cursor stay.
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  TextScreen.windowLeft = left;
  TextScreen.windowTop = top;
  TextScreen.windowRight = right;
  TextScreen.windowBottom = bottom;
  TextScreen.cursorColumn = left;
  TextScreen.cursorRow = top;
}

void ScreenTextColor(int color) {
  // Attribute 17h with colour 30 gives 10h + 0Eh + 80h = 9Eh: blinking yellow, still on blue.
  TextScreen.textAttr = AttrWithForeground(TextScreen.textAttr, color);
}

void ScreenTextBackground(int color) {
  TextScreen.textAttr = AttrWithBackground(TextScreen.textAttr, color);
}

void ScreenGotoXY(int column, int row) {
  const TextScreenState& s = TextScreen;
  const int x = s.windowLeft + column - 1;
  const int y = s.windowTop + row - 1;
  // A target outside the window leaves the cursor where it was; with a window from column 10,
  // column 5 means screen column 14.
  if (column < 1 || row < 1 || x > s.windowRight || y > s.windowBottom) return;
  TextScreen.cursorColumn = x;
  TextScreen.cursorRow = y;
}

int ScreenWhereX() { return TextScreen.cursorColumn - TextScreen.windowLeft + 1; }
int ScreenWhereY() { return TextScreen.cursorRow - TextScreen.windowTop + 1; }

void ScreenWriteChar(uint8_t ch) {
  TextScreenState& s = TextScreen;
  switch (ch) {
    case 7:
      if (ScreenBellHook) ScreenBellHook();
      return;
    case 8:
      // Backspace only moves the cursor: the cell keeps its character, and the left edge stops it.
      if (s.cursorColumn > s.windowLeft) --s.cursorColumn;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      s.cursorColumn = s.windowLeft;
      return;
    default:
      break;
  }
  PutGlyph(ch);
}

void ScreenWrite(std::string_view text) {
  for (char c : text) ScreenWriteChar(static_cast<uint8_t>(c));
}

void ScreenWriteGlyphs(std::string_view text) {
  // Codes 7, 8, 10 and 13 are stored as characters here, not acted on.
  for (char c : text) PutGlyph(static_cast<uint8_t>(c));
}

void ScreenWriteLn(std::string_view text) {
  ScreenWrite(text);
  ScreenWriteChar(13);
  ScreenWriteChar(10);
}

void ScreenClrScr() {
  TextScreenState& s = TextScreen;
  for (int row = s.windowTop; row <= s.windowBottom; ++row) {
    FillRow(row, s.windowLeft, s.windowRight, s.textAttr);
  }
  s.cursorColumn = s.windowLeft;
  s.cursorRow = s.windowTop;
}

void ScreenClrEol() {
  FillRow(TextScreen.cursorRow, TextScreen.cursorColumn, TextScreen.windowRight,
          TextScreen.textAttr);
}

uint16_t ScreenTextMode() { return TextScreen.textMode; }

// As the CRT unit does: a mode switch resets the window and the attribute and
// clears the screen.
void ScreenSetTextMode(uint16_t mode) {
  TextScreen.textMode = mode;
  TextScreen.textAttr = kNormalAttr;
  // The attribute and full window must be set before the clear, which uses both.
  ScreenWindow(1, 1, kScreenColumns, kScreenRows);
  ScreenClrScr();
}

// The image must hold kScreenBytes bytes; cursor, window and attribute stay as they are.
void ScreenCopyImage(const uint8_t* image) { std::memcpy(TextScreen.video, image, kScreenBytes); }

uint8_t ScreenCellChar(int column, int row) {
  return OnScreen(column, row) ? Cell(column, row)[0] : 0;
}
uint8_t ScreenCellAttr(int column, int row) {
  return OnScreen(column, row) ? Cell(column, row)[1] : 0;
}

std::string_view ScreenRowText(int row) {
  if (!OnScreen(1, row)) return {};
  // The returned view points into this buffer, so the next call for the same row changes its text.
  char* text = rowText[row - 1];
  for (int column = 1; column <= kScreenColumns; ++column) {
    text[column - 1] = static_cast<char>(ScreenCellChar(column, row));
  }
  return {text, static_cast<size_t>(kScreenColumns)};
}

void ScreenPutText(int column, int row, std::string_view text) {
  if (row < 1 || row > kScreenRows) return;
  for (char ch : text) {
    // Works in screen coordinates, ignoring the window and leaving the cursor alone. Text is cut
    // at the right edge: with 80 columns, three characters from column 79 store two. A start left
    // of column 1 stores nothing.
    if (column < 1 || column > kScreenColumns) break;
    uint8_t* cell = &TextScreen.video[((row - 1) * kScreenColumns + (column - 1)) * 2];
    cell[0] = static_cast<uint8_t>(ch);
    cell[1] = TextScreen.textAttr;
    ++column;
  }
}
