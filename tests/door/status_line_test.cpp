/*
 * Checks the status line on row 25, the sysop's function keys and the time limit, mostly by
 * reading screen cells back. StatusRefresh draws the line and ends the call once no whole minute
 * is left; StatusHotKey changes the time or the help state, and the user line or new minutes
 * appear only at the next refresh. DoorReadKey joins the two, refreshing before it takes keys. The
 * program's end arrives as a PcProgramEnded exception, so a test can go on to inspect the screen
 * and files.
 */
#include "door/status_line.h"

#include <gtest/gtest.h>

#include <string>

#include "door/console.h"
#include "door/session.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "pc/text_screen.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/program_end.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

// Columns count from 1 as on the screen, string positions from 0: Cells(77, 25, 4) reads positions
// 76 to 79, the last four cells.
std::string Cells(int column, int row, int length) {
  return std::string(ScreenRowText(row).substr(column - 1, length));
}

// 0xB3 is the vertical bar of the DOS character set. The blank after it also ends the hex escape,
// which would otherwise swallow the F of the next key name. The text is 61 cells long.
const std::string kHelpLine =
    " F1=Help Toggle \xB3 F2=Chat \xB3 F7=+5Min \xB3 F8=-5Min \xB3 F10=Eject \xB3";

// A local call of JANE DOE on node 2 with 30 minutes, started now.
class StatusLine : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDoorLocal();
    DoorSession.UserFirstName = "JANE";
    DoorSession.UserLastName = "DOE";
    DoorSession.NodeNumber = 2;
    DoorSession.MinutesAllowed = 30;
  }
  ScratchDir scratch_;
};

TEST_F(StatusLine, ShowsCallerProgramNodeAndMinutesOnTheBottomRow) {
  StatusRefresh();
  EXPECT_EQ(Cells(1, 25, 9), "JANE DOE ");
  const std::string title = "Quiz Almanac v1.1 - Node 2";
  // The title is centred on column 40: 26 characters start at 40 - 13 = 27, which is also the
  // column checked for its colour below.
  EXPECT_EQ(Cells(40 - int(title.size()) / 2, 25, int(title.size())), title);
  EXPECT_EQ(Cells(65, 25, 11), "Time Left: ");
  EXPECT_EQ(Cells(77, 25, 4), "30  ");
  // 0x17 is light grey (7) on blue (1); columns 77 and 80 show that the blanks behind the minutes
  // are coloured too.
  for (int column : {1, 27, 65, 77, 80}) EXPECT_EQ(ScreenCellAttr(column, 25), 0x17) << column;
}

TEST_F(StatusLine, PutsBackCursorColoursAndWindowOfTheDoor) {
  ScreenTextColor(14);
  ScreenTextBackground(2);
  // The session's record of the local colours has to match the screen, or there would be two
  // answers to what the refresh should put back.
  DoorSession.LastLocalForeground = 14;
  DoorSession.LastLocalBackground = 2;
  ScreenGotoXY(12, 7);
  StatusRefresh();
  EXPECT_EQ(ScreenWhereX(), 12);
  EXPECT_EQ(ScreenWhereY(), 7);
  // Background 2 in the high half and foreground 14 in the low half give 0x2E.
  EXPECT_EQ(TextScreen.textAttr, 0x2E);
  EXPECT_EQ(TextScreen.windowTop, 1);
  EXPECT_EQ(TextScreen.windowBottom, 24);
  EXPECT_FALSE(TextScreen.cursorHidden);
  ScreenWrite("x");
  EXPECT_EQ(ScreenCellChar(12, 7), 'x');
  EXPECT_EQ(ScreenCellAttr(12, 7), 0x2E);
}

TEST_F(StatusLine, LeavesTheCursorHiddenWhenTheLocalScreenIsOff) {
  DoorSession.LocalScreenOff = true;
  StatusRefresh();
  EXPECT_TRUE(TextScreen.cursorHidden);
}

TEST_F(StatusLine, KeepsTheScreenColoursOfAMonochromeDisplay) {
  DoorSession.ColorDisplay = false;
  StatusRefresh();
  EXPECT_EQ(Cells(1, 25, 4), "JANE");
  EXPECT_EQ(ScreenCellAttr(1, 25), 0x07);
  EXPECT_EQ(TextScreen.textAttr, 0x07);
}

TEST_F(StatusLine, MinuteCountChangesOnlyAtARefresh) {
  StatusRefresh();
  // 61 seconds are one whole minute used, so 30 becomes 29 although less than 29 full minutes
  // remain.
  ClockTestAdvance(61 * 1000);
  EXPECT_EQ(Cells(77, 25, 2), "30");
  StatusRefresh();
  EXPECT_EQ(Cells(77, 25, 4), "29  ");
}

TEST_F(StatusLine, WideMinuteCountNeverScrollsTheScreen) {
  DoorSession.MinutesAllowed = 9999;
  ScreenGotoXY(1, 1);
  ScreenWrite("top");
  StatusRefresh();
  // Four digits fill columns 77 to 80. An ordinary write to the last cell of the bottom row would
  // scroll the screen and lose "top" from row 1.
  EXPECT_EQ(Cells(77, 25, 4), "9999");
  EXPECT_EQ(Cells(1, 1, 3), "top");
  EXPECT_EQ(Cells(1, 25, 4), "JANE");
}

TEST_F(StatusLine, SixTimesF8WithThirtyMinutesEndsTheCallAtTheNextRefresh) {
  WriteFile("QUIZALMA", "");
  for (int i = 0; i < 6; ++i) KeyboardTestTypeExtended(Scan::F8);
  KeyboardTestType("x");
  EXPECT_EQ(DoorReadKey(), 'x');  // the refresh of that wait came before the keys
  // Six times -5 uses up all 30 minutes, but the limit is tested only at a refresh, so this wait
  // still delivers the x and the next one ends the call.
  EXPECT_EQ(DoorSession.TimeAdjust, -30);
  try {
    DoorReadKey();
    FAIL() << "the call went on";
  } catch (const PcProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
}

TEST_F(StatusLine, TheCallGoesOnWhileOneWholeMinuteIsLeft) {
  // Leaves 30 - 29 = 1 minute. At 59 seconds no whole minute has passed and the call goes on; at
  // 60 seconds the count is 0 and it ends.
  DoorSession.TimeAdjust = -29;
  StatusRefresh();
  EXPECT_EQ(Cells(77, 25, 4), "1   ");
  ClockTestAdvance(59 * 1000);
  StatusRefresh();
  ClockTestAdvance(1000);
  EXPECT_THROW(StatusRefresh(), PcProgramEnded);
}

// Without the status line nothing is drawn, but the time limit holds: the
// key already typed is not delivered, the caller gets the empty line.
TEST_F(StatusLine, WithoutTheStatusLineTheTimeLimitIsStillEnforced) {
  DoorSession.StatusLineOn = false;
  DoorSession.MinutesAllowed = 0;
  KeyboardTestType("ab");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ProgramEndCode([] { DoorReadKey(); }), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Time limit reached, returning to BBS.\n");
  EXPECT_EQ(LocalRow(25), "");
  EXPECT_TRUE(KeyboardKeyPressed()) << "'b' was never read";
}

TEST_F(StatusLine, F1TwiceShowsTheHelpThenTheUserLineAtTheNextRefresh) {
  StatusRefresh();
  EXPECT_EQ(StatusHotKey(1), 0);
  EXPECT_EQ(LocalRow(25), kHelpLine);
  EXPECT_EQ(ScreenCellAttr(1, 25), 0x17);
  StatusRefresh();  // while the help shows, only the minutes are updated
  EXPECT_EQ(Cells(1, 25, 61), kHelpLine);
  EXPECT_EQ(Cells(77, 25, 2), "30");
  EXPECT_EQ(StatusHotKey(1), 0);
  // The second F1 leaves the help text as the whole row, so the minutes drawn at column 77 are
  // gone again until the refresh brings the user line.
  EXPECT_EQ(LocalRow(25), kHelpLine);
  StatusRefresh();
  EXPECT_EQ(Cells(1, 25, 9), "JANE DOE ");
  EXPECT_EQ(Cells(65, 25, 11), "Time Left: ");
}

TEST_F(StatusLine, F7AndF8MoveTheTimeByFiveMinutesAndOtherKeysDoNothing) {
  struct {
    int key;
    int adjust;
  } const cases[] = {{7, 5}, {8, -5}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {9, 0}};
  StatusRefresh();
  const std::string row25(ScreenRowText(25));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Reset for each key, so that the +5 of F7 and the -5 of F8 do not cancel out.
    DoorSession.TimeAdjust = 0;
    EXPECT_EQ(StatusHotKey(c.key), 0);
    EXPECT_EQ(DoorSession.TimeAdjust, c.adjust);
    // The keys change only the session's time; the row stays as the last refresh drew it.
    EXPECT_EQ(ScreenRowText(25), row25);
  }
}

TEST_F(StatusLine, F7TwiceDuringAWaitGivesTenMinutesMore) {
  KeyboardTestTypeExtended(Scan::F7);
  KeyboardTestTypeExtended(Scan::F7);
  KeyboardTestType("x");
  const int before = DoorMinutesLeft();
  // Both F7 presses are used up inside the wait, which returns only the ordinary key.
  EXPECT_EQ(DoorReadKey(), 'x');
  EXPECT_EQ(DoorMinutesLeft(), before + 10);
}

TEST_F(StatusLine, F10EjectsTheCallerWithAMessageAndExitCodeZero) {
  WriteFile("QUIZALMA", "");
  try {
    StatusHotKey(10);
    FAIL() << "the call went on";
  } catch (const PcProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  const std::string message = "The SYSOP has terminated the game and is returning you to the BBS!";
  // Row 24 is the last row of the door's window, just above the status line; 0x0F is bright white
  // on black.
  EXPECT_EQ(Cells(1, 24, int(message.size())), message);
  EXPECT_EQ(ScreenCellAttr(1, 24), 0x0F);
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
}

TEST_F(StatusLine, TheCallerSeesTheEjectMessageOrAnEmptyLineAtTimeOver) {
  TestDoorRemote();
  // Takes away what was sent so far, so the next call returns only the eject's output.
  RemoteSent();
  EXPECT_THROW(StatusHotKey(10), PcProgramEnded);
  // The caller's screen gets the same place and colour as the local one: bright white, then row
  // 24, column 1.
  EXPECT_EQ(RemoteSent(),
            "\x1b[1;37m\x1b[24;1fThe SYSOP has terminated the game and is returning you to the "
            "BBS!");
  DoorSession.TimeAdjust = -60;
  EXPECT_THROW(StatusRefresh(), PcProgramEnded);
  EXPECT_EQ(RemoteSent(), "\r\n");
}

TEST_F(StatusLine, TimeOverEndsInsideTheDoorWindowWithTheCursorShown) {
  for (bool screenOff : {false, true}) {
    SCOPED_TRACE(screenOff ? "local screen off" : "local screen on");
    TestDoorLocal();
    DoorSession.LocalScreenOff = screenOff;
    DoorSession.MinutesAllowed = 30;
    ScreenGotoXY(1, 1);
    ScreenWrite("top");
    ScreenGotoXY(5, 10);
    DoorSession.TimeAdjust = -30;
    EXPECT_THROW(StatusRefresh(), PcProgramEnded);
    EXPECT_EQ(Cells(1, 1, 3), "top");
    // JOHN comes from TestDoorLocal, called again above, and shows that the line was drawn before
    // the call ended.
    EXPECT_EQ(Cells(1, 25, 4), "JOHN");
    // One new line from row 10. Had the window still covered row 25 with the cursor there, this
    // new line would have scrolled "top" away.
    EXPECT_EQ(LocalCursorRow(), 11);
    EXPECT_EQ(LocalCursorColumn(), 1);
    EXPECT_FALSE(TextScreen.cursorHidden);
  }
}

}  // namespace
