/*
 * Runs the keyboard loops behind the form's answers. None of them can be cancelled: each returns
 * only with a value it accepts. NumberEntry repeats TextEntry until IsWholeNumberIn accepts the
 * text. TextEntry expects a blank area with the cursor already in place, while OneKeyEntry and
 * NumberEntry prepare theirs themselves.
 */
#include "setup/form_entry.h"

#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "setup/form_cells.h"
#include "setup/form_screen.h"

std::string TextEntry(int column, int row, int limit) {
  std::string text;
  for (;;) {
    const uint8_t code = KeyboardReadKey();
    // The cell after the last character: with "AB" typed from column 3 it is 5, so Backspace
    // blanks cell 4.
    const int end = column + int(text.size());
    if (code == KeyCode::Backspace) {
      if (text.empty()) continue;
      text.pop_back();
      PutFormCell(end - 1, row, ' ', FormColour::Input);
      ScreenGotoXY(end - 1, row);
    } else if (code == KeyCode::Enter) {
      return text;
    } else if (code != KeyCode::LineFeed && code != KeyCode::CtrlZ && int(text.size()) < limit) {
      PutFormCell(end, row, code, FormColour::Input);
      text += char(code);
      ScreenGotoXY(end + 1, row);
    }
  }
}

char OneKeyEntry(int column, int row, std::string_view keys) {
  char taken = 0;
  BlankInputCells(column, row, 2);
  ScreenGotoXY(column, row);
  for (;;) {
    const uint8_t code = KeyboardReadKey();
    // An extended key arrives as 0 and a second code, which is read and dropped here because it
    // could equal an accepted key.
    if (code == 0) {
      KeyboardReadKey();
    } else if (code == KeyCode::Backspace) {
      taken = 0;
      BlankInputCells(column, row, 2);
      ScreenGotoXY(column, row);
    } else if (code == KeyCode::Enter) {
      if (taken != 0) return taken;
    } else if (taken == 0 && keys.find(char(code)) != std::string_view::npos) {
      taken = char(code);
      PutFormCell(column, row, code, FormColour::Input);
      ScreenGotoXY(column + 1, row);
    }
  }
}

bool IsWholeNumberIn(std::string_view text, int low, int high) {
  if (text.empty()) return false;
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    // Digits stop being added once the value exceeds high, so a long text cannot overflow: with
    // high 40, "9999" stays at 99 and is refused.
    if (value <= high) value = value * 10 + (ch - '0');
  }
  return value >= low && value <= high;
}

// Only two cells are blanked, as the area has two; what a longer refused
// answer left behind them is put back as the form shows it, so that a
// retried answer never reads as more digits than were typed.
std::string NumberEntry(int column, int row, int limit, int low, int high) {
  for (;;) {
    BlankInputCells(column, row, 2);
    RestoreFormCells(column + 2, row, limit - 2);
    ScreenGotoXY(column, row);
    std::string text = TextEntry(column, row, limit);
    if (IsWholeNumberIn(text, low, high)) return text;
  }
}

char ReadOneOf(std::string_view keys) {
  for (;;) {
    const uint8_t code = KeyboardReadKey();
    if (code == 0) {
      KeyboardReadKey();
    } else if (keys.find(char(code)) != std::string_view::npos) {
      return char(code);
    }
  }
}
