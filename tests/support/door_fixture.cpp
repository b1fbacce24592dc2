/*
 * Puts the process-wide PC doubles and door state into a known condition and reads the local
 * screen back for checks. The resets come before the session fields are set, since they would
 * otherwise undo them. Text readers build on LocalRowFull, and colour readers take their bits from
 * LocalAttr.
 */
#include "tests/support/door_fixture.h"

#include <gtest/gtest.h>

#include "door/door_reset.h"
#include "door/environment.h"
#include "door/session.h"
#include "door/start.h"
#include "game/state.h"
#include "pc/clock.h"
#include "pc/serial_machine.h"
#include "pc/text_screen.h"
#include "serial/serial.h"
#include "tests/doubles/pc_testing.h"

void TestDoorLocal() {
  PcTestReset();
  SerialInitialise();
  DoorReset();
  GameStateReset();
  DoorInstallSysopKeys();
  DoorSession.LocalMode = true;
  DoorSession.MinutesAllowed = 60;
  DoorSession.UserFirstName = "JOHN";
  DoorSession.UserLastName = "DOE";
  ScreenWindow(1, 1, kScreenColumns, 24);
  ScreenTextColor(7);
  ScreenTextBackground(0);
  // The session keeps its own record of the colours, which has to agree with those just set on the
  // screen.
  DoorSession.CurrentForeground = 7;
  DoorSession.CurrentBackground = 0;
  DoorSession.LastLocalForeground = 7;
  DoorSession.LastLocalBackground = 0;
  DosTime now = ClockGetTime();
  DoorSession.StartTime = {now.hour, now.minute, now.second};
}

void TestProgramLoaded() {
  PcTestReset();
  PcSerialMachineReset();
  SerialInitialise();
  DoorReset();
  GameStateReset();
  DetectMultitasker();
}

std::string LocalRowFull(int row) {
  std::string text(ScreenRowText(row));
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

std::string LocalRow(int row) {
  std::string text = LocalRowFull(row);
  // On a blank row the search gives npos, and adding 1 wraps it to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

uint8_t LocalChar(int column, int row) { return ScreenCellChar(column, row); }
uint8_t LocalAttr(int column, int row) { return ScreenCellAttr(column, row); }
int LocalForeground(int column, int row) { return LocalAttr(column, row) & 0x0F; }
// Attribute 0x9E splits into foreground 14, background 1 and blink set.
int LocalBackground(int column, int row) { return (LocalAttr(column, row) >> 4) & 0x07; }
bool LocalBlink(int column, int row) { return (LocalAttr(column, row) & 0x80) != 0; }
int LocalCursorColumn() { return TextScreen.cursorColumn; }
int LocalCursorRow() { return TextScreen.cursorRow; }

int LocalFind(int row, const std::string& text) {
  size_t at = LocalRowFull(row).find(text);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// A length past the end of the row is cut: column 78 with length 5 gives three characters.
std::string LocalCells(int column, int row, size_t length) {
  return LocalRowFull(row).substr(static_cast<size_t>(column - 1), length);
}

// The whole attribute byte is compared, so background and blink must match too.
void ExpectLocalText(int column, int row, const std::string& text, int attribute) {
  EXPECT_EQ(LocalCells(column, row, text.size()), text) << "at " << column << "," << row;
  for (size_t i = 0; i < text.size(); ++i)
    EXPECT_EQ(LocalAttr(column + static_cast<int>(i), row), attribute)
        << "colour of \"" << text << "\" at " << column << "," << row;
}
