// The sysop's chat: both sides type into rows 19-24, each in its own colour,
// with words carried whole to the next line past column 75.
#include "door/chat.h"

#include <cstdint>
#include <string>

#include "door/console.h"
#include "door/session.h"
#include "pc/text_screen.h"

namespace {

constexpr int kBannerRow = 19;
constexpr int kFirstTypingRow = 20;
constexpr int kMiddleRow = 22;
constexpr int kLastRow = 24;
constexpr int kWrapColumn = 75;
constexpr int kRemoteTypistColor = Colour::Yellow;
constexpr int kLocalTypistColor = Colour::LightCyan;
constexpr uint8_t kBlank = ' ';
constexpr std::string_view kPrompt = "\xAF";

void ClearRows(int first, int last) {
  for (int row = first; row <= last; ++row) {
    DoorGotoXY(1, row);
    DoorClearEol();
  }
}

// The chat's cursor is the local one; both sides move alike.
int CursorColumn() { return ScreenWhereX(); }
int CursorRow() { return ScreenWhereY(); }

void RestartAtTop() {
  ClearRows(kBannerRow, kMiddleRow - 1);
  DoorGotoXY(1, kBannerRow);
  DoorWrite(kPrompt);
}

// Reaching row 22 from above starts the lower half afresh.
void ClearLowerHalfOnReachingIt() {
  if (CursorRow() != kMiddleRow) return;
  ClearRows(kMiddleRow, kLastRow);
  DoorGotoXY(1, kMiddleRow);
}

void NewChatLine() {
  if (CursorRow() == kLastRow) {
    RestartAtTop();
    return;
  }
  DoorWriteLn();
  ClearLowerHalfOnReachingIt();
}

// The carriage return itself has been echoed already; a line feed follows.
void CarriageReturn() {
  if (CursorRow() == kLastRow) {
    RestartAtTop();
    return;
  }
  DoorWrite("\n");
  ClearLowerHalfOnReachingIt();
  DoorWrite(kPrompt);
}

}  // namespace

void SysopChat() {
  DoorSession.ChatOccurred = true;
  DoorGotoXY(1, kBannerRow);
  DoorSetColors(Colour::Black, Colour::Brown);
  DoorWrite(" The SYSOP wants to chat with you.       [ESC] to exit.");
  DoorClearEol();

  DoorSetColors(Colour::LightGrey, Colour::Black);
  ClearRows(kFirstTypingRow, kLastRow);
  DoorGotoXY(1, kFirstTypingRow);
  DoorWrite(kPrompt);
  DoorSetForeground(kLocalTypistColor);

  bool typistRemote = false;
  std::string word;
  int wordStart = 0;
  uint8_t key;
  do {
    key = DoorReadLineKey();
    if (DoorSession.LastKeyRemote != typistRemote) {
      typistRemote = DoorSession.LastKeyRemote;
      DoorSetForeground(typistRemote ? kRemoteTypistColor : kLocalTypistColor);
    }
    DoorWrite(std::string(1, static_cast<char>(key)));

    if (key == KeyCode::Backspace) {
      DoorWrite(" \b");
      if (!word.empty()) word.pop_back();
    } else if (key == KeyCode::Enter) {
      CarriageReturn();
      word.clear();
      wordStart = 0;
    } else if (key == kBlank) {
      wordStart = CursorColumn();
      word.clear();
    } else {
      word += static_cast<char>(key);
    }

    if (CursorColumn() > kWrapColumn) {
      if (wordStart == 0) {
        NewChatLine();
      } else {
        // Counted, not tested against the cursor: with the local screen off
        // the local cursor never moves left.
        for (int n = CursorColumn() - wordStart; n > 0; --n) DoorWrite("\b \b");
        NewChatLine();
        DoorWrite(word);
        // The carried word now starts its line; a word longer than a line
        // breaks where it reaches the edge instead of being carried again.
        wordStart = 0;
      }
    }
  } while (key != KeyCode::Esc);

  DoorSetColors(Colour::LightGrey, Colour::Black);
  ClearRows(kBannerRow, kLastRow);
}

void DoorChatHandled() { DoorSession.ChatOccurred = false; }
