// The typed-answer line: its editing keys, the clock on the statistics panel
// kept current while the caller types, and the redraw after a chat.
#include "game/answer_line.h"

#include <string>

#include "door/chat.h"
#include "door/console.h"
#include "door/environment.h"
#include "door/session.h"
#include "game/screens.h"
#include "game/state.h"

void BlankAnswerField(int maxLength, int column, int row) {
  SetColors(Colour::Black, Colour::LightGrey);
  WriteAt(column, row, std::string(static_cast<size_t>(maxLength), ' '));
  DoorGotoXY(column, row);
}

std::string ReadTypedLine(int maxLength, int column, int row,
                          const std::function<void()>& redrawAfterChat) {
  std::string answer;
  IdlePollCounter idle;
  for (;;) {
    if (DoorMinutesLeft() != Game.LastMinutesShown) {
      RefreshTimes();
      SetColors(Colour::Black, Colour::LightGrey);
      DoorGotoXY(column + static_cast<int>(answer.size()), row);
    }
    if (!DoorKeyPressed()) {
      IdlePollMissed(idle);
      continue;
    }
    // After the sysop's chat the screen is drawn again, and the code 3 that
    // the chat left in the answer is taken out again. A full line never took
    // it, so its last typed character stays.
    if (redrawAfterChat && DoorSession.ChatOccurred) {
      redrawAfterChat();
      BlankAnswerField(maxLength, column, row);
      if (!answer.empty() && answer.back() == char(KeyCode::CtrlC)) answer.pop_back();
      DoorWrite(answer);
      DoorChatHandled();
    }
    const uint8_t key = DoorReadLineKey();
    if (key == KeyCode::Backspace) {
      if (!answer.empty()) {
        answer.pop_back();
        WriteAt(column + static_cast<int>(answer.size()), row, "  ");
        WriteAt(column, row, answer);
      }
    } else if (key == KeyCode::Enter) {
      return answer;
    } else if (static_cast<int>(answer.size()) < maxLength) {
      answer += static_cast<char>(key);
      DoorWriteChar(key);
    }
  }
}
