#include "topic_maker/input_fields.h"

#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "topic_maker/screen_output.h"
#include "topic_maker/screen_parts.h"

uint8_t ReadMenuKey() {
  const uint8_t key = KeyboardReadKey();
  if (key == KeyCode::Extended) KeyboardReadKey();
  return key;
}

uint8_t ReadOneOf(std::string_view keys) {
  for (;;) {
    const uint8_t key = ReadMenuKey();
    if (key != 0 && keys.find(char(key)) != std::string_view::npos) return key;
  }
}

bool ReadYesNoKey() {
  const uint8_t key = ReadOneOf("YyNn");
  return key == 'Y' || key == 'y';
}

void WaitAnyKey() { ReadMenuKey(); }

StopAnswer StopPrompt() {
  PutTextAt(37, 23, Colour::White, Colour::Black, "Stop Here ?");
  const bool stop = ReadYesNoKey();
  ClearRowsFrom(1, 23, 23);
  // A no returns both flags false, which tells the caller to go on where it was.
  if (!stop) return {};
  PutTextAt(35, 23, Colour::White, Colour::Black, "Save Progress ? ");
  return {true, ReadYesNoKey()};
}

EntryResult EntryField(int x0, int y, int length, bool offersStop) {
  EntryResult result;
  std::string& text = result.text;
  for (;;) {
    // Set again after every key: the stop prompt changes colours and cursor.
    SetTextColours(Colour::Black, Colour::LightGrey);
    ScreenGotoXY(x0 + int(text.size()), y);
    const uint8_t key = KeyboardReadKey();
    if (key == KeyCode::Backspace) {
      if (text.empty()) continue;
      text.pop_back();
      ScreenGotoXY(x0 + int(text.size()), y);
      PutCharAtCursor(' ');
    } else if (key == KeyCode::Enter) {
      return result;
    } else if (key == KeyCode::Esc && offersStop) {
      result.stopped = StopPrompt();
      if (result.stopped.stop) return result;
    } else if (int(text.size()) < length) {
      PutCharAtCursor(key);
      text.push_back(char(key));
    }
  }
}

void OvertypeField(int x0, int y, int length, std::string& text) {
  int x = x0;  // the character position in the text is x - x0 + 1
  for (;;) {
    SetTextColours(Colour::Black, Colour::LightGrey);
    ScreenGotoXY(x, y);
    const uint8_t key = KeyboardReadKey();
    if (key == KeyCode::Extended) {
      const uint8_t scan = KeyboardReadKey();
      if (scan == Scan::Right && x < x0 + length) ++x;
      if (scan == Scan::Left && x > x0) --x;
    } else if (key == KeyCode::Enter) {
      return;
    } else if (key != KeyCode::Backspace && x < x0 + length) {
      PutCharAtCursor(key);
      const size_t p = size_t(x - x0);
      if (p < text.size())
        text[p] = char(key);
      else if (int(text.size()) < length)
        text.push_back(char(key));
      ++x;
    }
  }
}
