// The sysop's status line on the bottom row of the local screen, the caller's
// time limit, and the sysop's hot keys.
#include "door/status_line.h"

#include <string>
#include <string_view>

#include "door/chat.h"
#include "door/console.h"
#include "door/idle_deadlines.h"
#include "door/exits.h"
#include "door/local_cursor.h"
#include "door/session.h"
#include "pc/clock.h"
#include "pc/event_log.h"
#include "pc/terminal_view.h"
#include "pc/text_screen.h"
#include "serial/serial.h"

namespace {

constexpr int kTitleCenter = 40;
constexpr int kTimeLabelColumn = 65;
constexpr int kMinutesColumn = 77;
constexpr int kEjectPauseMs = 1500;
constexpr uint8_t kVerticalLine = 179;

// Whether F1's help line is up, whether the next refresh draws the whole
// line, and the minutes the last refresh showed.
bool helpShown = false;
bool redrawWanted = true;
int16_t minutesShown = 0;

// Saved state of the local screen around a status line drawing.
struct StatusFrame {
  int cursorColumn, cursorRow;
};

int StatusRow() { return DoorSession.ScreenRows; }

StatusFrame BeginStatusFrame() {
  StatusFrame frame{ScreenWhereX(), ScreenWhereY()};
  HideLocalCursor();
  ScreenWindow(1, 1, kScreenColumns, kScreenRows);
  if (DoorSession.ColorDisplay) {
    ScreenTextColor(DoorSession.StatusForeground);
    ScreenTextBackground(DoorSession.StatusBackground);
  }
  return frame;
}

void EndStatusFrame(const StatusFrame& frame) {
  if (DoorSession.ColorDisplay) {
    ScreenTextColor(DoorSession.LastLocalForeground);
    ScreenTextBackground(DoorSession.LastLocalBackground);
  }
  ScreenWindow(1, 1, kScreenColumns, DoorSession.ScreenRows - 1);
  ScreenGotoXY(frame.cursorColumn, frame.cursorRow);
  if (!DoorSession.LocalScreenOff) ShowLocalCursor();
}

// Cells are stored directly: the bottom row must never scroll the screen
// when text reaches its last column, and control characters in a name are
// shown as glyphs rather than acted on.
void PutStatusText(int column, std::string_view text) { ScreenPutText(column, StatusRow(), text); }

void ClearStatusFrom(int column) {
  ScreenGotoXY(column, StatusRow());
  ScreenClrEol();
}

void DrawUserLine() {
  ClearStatusFrom(1);
  PutStatusText(1, DoorSession.UserFirstName.str() + " " + DoorSession.UserLastName.str());
  const std::string title =
      std::string(kProgramName) + " - Node " + std::to_string(DoorSession.NodeNumber);
  PutStatusText(kTitleCenter - static_cast<int>(title.size()) / 2, title);
  PutStatusText(kTimeLabelColumn, "Time Left: ");
  redrawWanted = false;
}

void DrawHelpLine() {
  const std::string bar(1, static_cast<char>(kVerticalLine));
  ClearStatusFrom(1);
  PutStatusText(1, " F1=Help Toggle " + bar + " F2=Chat " + bar + " F7=+5Min " + bar +
                       " F8=-5Min " + bar + " F10=Eject " + bar);
}

[[noreturn]] void EndCallForTime() {
  HostLogLine("Time limit reached, returning to BBS.");
  EventLogWrite("end: time over");
  ShowLocalCursor();
  DoorWriteLn();
  DoorReturnToBbs();
}

void ToggleHelp() {
  StatusFrame frame = BeginStatusFrame();
  DrawHelpLine();
  if (!helpShown) {
    helpShown = true;
  } else {
    DrawHelpLine();
    redrawWanted = true;
    helpShown = false;
  }
  EndStatusFrame(frame);
}

[[noreturn]] void EjectCaller() {
  static constexpr std::string_view kEjectMessage =
      "The SYSOP has terminated the game and is returning you to the BBS!";
  DoorSetColors(Colour::White, Colour::Black);
  DoorGotoXY(1, 24);
  DoorWrite(kEjectMessage);
  HostLogLine(kEjectMessage);
  EventLogWrite("end: ejected");
  GiveUpShortTimeSlice();
  ClockDelay(kEjectPauseMs);
  GiveUpShortTimeSlice();
  DoorReturnToBbs();
}

}  // namespace

void StatusRefresh() {
  StatusFrame frame = BeginStatusFrame();
  if (redrawWanted) DrawUserLine();
  const int16_t minutesLeft = DoorMinutesLeft();
  if (DoorTimeOver()) {
    // The frame is closed first: the last empty line then goes to the door
    // window instead of scrolling the whole screen up from row 25.
    EndStatusFrame(frame);
    EndCallForTime();
  }
  ClearStatusFrom(kMinutesColumn);
  PutStatusText(kMinutesColumn, std::to_string(minutesLeft));
  minutesShown = minutesLeft;
  EndStatusFrame(frame);
}

void StatusLineReset() {
  helpShown = false;
  redrawWanted = true;
  minutesShown = 0;
}

bool StatusRefreshDue() {
  return DoorInKeyWait() && DoorSession.StatusLineOn && (redrawWanted || minutesShown != DoorMinutesLeft());
}

void EndCallWhenTimeOver() {
  if (DoorTimeOver()) EndCallForTime();
}

void EndCallWhenOver() {
  if (!DoorSession.LocalMode && !SerialCarrier()) DoorCarrierLost();
  if (DoorSession.StatusLineOn)
    StatusRefresh();
  else
    EndCallWhenTimeOver();
}

uint8_t StatusHotKey(int functionKey) {
  switch (functionKey) {
    case 1:
      ToggleHelp();
      return 0;
    case 2:
      if (DoorSession.ChatOccurred) return 0;
      SysopChat();
      return KeyCode::CtrlC;
    case 7:
      DoorSession.TimeAdjust += 5;
      return 0;
    case 8:
      DoorSession.TimeAdjust -= 5;
      return 0;
    case 10:
      EjectCaller();
    default:
      return 0;
  }
}
