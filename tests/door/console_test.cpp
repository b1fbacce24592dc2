/*
 * Checks the door's console calls from both ends: the bytes a caller is sent, and the characters,
 * colours and cursor of the local screen. A test builds a known session with TestDoorRemote or
 * TestDoorLocal, then adjusts the shared DoorSession, then runs the operation, so those changes
 * must come after the set-up call. Operations that may end the program run inside ProgramEndCode,
 * which gives the exit code, or -1 when the operation simply returned. Time passes through a
 * settable clock and idle handlers, whose counters are globals that a test clears before it
 * installs the handler.
 */
#include "door/console.h"
#include "door/local_output.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/idle_poll_counter.h"
#include "door/session.h"
#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "pc/text_screen.h"
#include "serial/serial.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/scripted_idle.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

// Selects the setter that Apply calls, so one table can compare the single setters with the
// combined one.
enum class ColorOp { Foreground, Background, Both };

// One colour change: the colours in effect before, the call, the exact bytes expected, and the
// colours the session must hold afterwards. Foregrounds run 0 to 31, where 16 and up is the same
// colour blinking (28 is blinking 12); backgrounds run 0 to 7.
struct ColorCase {
  int oldForeground, oldBackground;
  ColorOp op;
  // For Both the two arguments are used. For Foreground the table puts 0 in the unused background,
  // and Apply ignores it.
  int foreground, background;  // the arguments (background only for Background)
  const char* sent;
  int newForeground, newBackground;
};

void Apply(const ColorCase& c) {
  switch (c.op) {
    case ColorOp::Foreground: DoorSetForeground(c.foreground); break;
    case ColorOp::Background: DoorSetBackground(c.background); break;
    case ColorOp::Both: DoorSetColors(c.foreground, c.background); break;
  }
}

class ColorSequences : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorSequences, SendTheShortestSequenceForTheChange) {
  const ColorCase& c = GetParam();
  TestDoorRemote();
  // The starting colours are written straight into the session rather than through the setters. A
  // setter would send its own sequence, and that would end up in front of the bytes being
  // compared.
  DoorSession.CurrentForeground = static_cast<uint8_t>(c.oldForeground);
  DoorSession.CurrentBackground = static_cast<uint8_t>(c.oldBackground);
  Apply(c);
  EXPECT_EQ(RemoteSent(), c.sent);
  EXPECT_EQ(DoorSession.CurrentForeground, c.newForeground);
  EXPECT_EQ(DoorSession.CurrentBackground, c.newBackground);
}

// Short names keep each row of the table on one line.
constexpr ColorOp F = ColorOp::Foreground, B = ColorOp::Background, FB = ColorOp::Both;

// Bold and blink can be added to what is in effect, but are only removed by a reset, and a reset
// also loses the background. So 7 to 15 on blue sends just 1;37, while 15 back to 7 sends 0;37;44
// to restore the blue. On black no background code is needed after the reset, as in 15 to 3 giving
// 0;36. Colour numbers are in PC order and the codes in ANSI order: foreground 1 goes out as 34,
// background 6 as 43.
INSTANTIATE_TEST_SUITE_P(
    Console, ColorSequences,
    ::testing::Values(
        // bright white after light grey on blue, and back
        ColorCase{7, 1, F, 15, 0, "\x1b[1;37m", 15, 1},
        ColorCase{15, 1, F, 7, 0, "\x1b[0;37;44m", 7, 1},
        // light grey on black is always the attribute reset
        ColorCase{12, 0, F, 7, 0, "\x1b[0m", 7, 0},
        ColorCase{28, 0, F, 7, 0, "\x1b[0m", 7, 0},
        ColorCase{2, 0, F, 28, 0, "\x1b[1;5;31m", 28, 0},
        // after a blinking colour on red
        ColorCase{20, 4, FB, 14, 0, "\x1b[0;1;33m", 14, 0},
        ColorCase{20, 4, FB, 14, 1, "\x1b[0;1;33;44m", 14, 1},
        // the other cells of the class table
        ColorCase{2, 4, F, 3, 0, "\x1b[36m", 3, 4},
        ColorCase{15, 0, F, 3, 0, "\x1b[0;36m", 3, 0},
        ColorCase{17, 2, F, 3, 0, "\x1b[0;36;42m", 3, 2},
        ColorCase{28, 2, F, 9, 0, "\x1b[0;1;34;42m", 9, 2},
        ColorCase{20, 0, F, 9, 0, "\x1b[0;1;34m", 9, 0},
        ColorCase{3, 0, F, 17, 0, "\x1b[5;34m", 17, 0},
        ColorCase{10, 6, F, 17, 0, "\x1b[0;5;34;43m", 17, 6},
        ColorCase{29, 6, F, 17, 0, "\x1b[0;5;34;43m", 17, 6},
        ColorCase{10, 0, F, 27, 0, "\x1b[5;36m", 27, 0},
        ColorCase{17, 5, F, 31, 0, "\x1b[1;37m", 31, 5},
        ColorCase{8, 5, F, 15, 0, "\x1b[37m", 15, 5},
        // backgrounds
        ColorCase{7, 3, B, 0, 0, "\x1b[0m", 7, 0},
        ColorCase{14, 3, B, 0, 0, "\x1b[40m", 14, 0},
        ColorCase{7, 0, B, 0, 5, "\x1b[45m", 7, 5},
        // both at once: one side unchanged acts like the single operation
        ColorCase{7, 1, FB, 15, 1, "\x1b[1;37m", 15, 1},
        ColorCase{14, 0, FB, 14, 2, "\x1b[42m", 14, 2},
        ColorCase{14, 2, FB, 7, 0, "\x1b[0m", 7, 0},
        ColorCase{7, 1, FB, 15, 0, "\x1b[1;37;40m", 15, 0},
        ColorCase{15, 1, FB, 2, 0, "\x1b[0;32m", 2, 0},
        // nothing for the colour in effect or one out of range
        ColorCase{7, 0, F, 7, 0, "", 7, 0},
        ColorCase{7, 0, B, 0, 0, "", 7, 0},
        ColorCase{12, 3, FB, 12, 3, "", 12, 3},
        ColorCase{7, 0, F, 32, 0, "", 7, 0},
        ColorCase{7, 0, B, 0, 8, "", 7, 0},
        ColorCase{7, 0, FB, 32, 1, "", 7, 0},
        ColorCase{7, 0, FB, 3, 8, "", 7, 0}));

// The first value beyond each range, 32 and 8, must be ignored locally as well as on the line. The
// foreground noted for the local screen therefore stays at the 7 the session starts with.
TEST(Console, OutOfRangeColoursLeaveTheLocalScreenAlone) {
  TestDoorLocal();
  const uint8_t before = TextScreen.textAttr;
  DoorSetForeground(32);
  DoorSetBackground(8);
  DoorSetColors(40, 9);
  EXPECT_EQ(TextScreen.textAttr, before);
  EXPECT_EQ(DoorSession.LastLocalForeground, 7);
}

// Separates two reasons for a local attribute of 07h: a monochrome display still notes the
// requested colours as the last local ones, while a switched-off screen leaves that note at 7 on
// 0.
struct LocalColorCase {
  bool colorDisplay, screenOff;
  // Colours 20 on 4 pack to C4h: 80h for the blink, 40h for background 4 and 4 for the foreground.
  uint8_t attr;                  // local text attribute after DoorSetColors(20, 4)
  uint8_t lastForeground, lastBackground;
};

class LocalColors : public ::testing::TestWithParam<LocalColorCase> {};

TEST_P(LocalColors, FollowMonochromeAndScreenOff) {
  const LocalColorCase& c = GetParam();
  TestDoorLocal();
  DoorSession.ColorDisplay = c.colorDisplay;
  DoorSession.LocalScreenOff = c.screenOff;
  DoorSetColors(20, 4);
  EXPECT_EQ(TextScreen.textAttr, c.attr);
  EXPECT_EQ(DoorSession.LastLocalForeground, c.lastForeground);
  EXPECT_EQ(DoorSession.LastLocalBackground, c.lastBackground);
  // The session's current colours follow the request in all three cases, whatever the local screen
  // does with it.
  EXPECT_EQ(DoorSession.CurrentForeground, 20);
  EXPECT_EQ(DoorSession.CurrentBackground, 4);
}

INSTANTIATE_TEST_SUITE_P(Console, LocalColors,
                         ::testing::Values(LocalColorCase{true, false, 0xC4, 20, 4},
                                           LocalColorCase{false, false, 0x07, 20, 4},
                                           LocalColorCase{true, true, 0x07, 7, 0}));

// A named operation and the bytes it should send. The name becomes the test's suffix in the
// generator lambda, so it may hold only letters and digits and must be unique within its suite.
struct OutputCase {
  const char* name;
  std::function<void()> op;
  const char* sent;
};

class RemoteOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(RemoteOutput, SendsItsBytes) {
  TestDoorRemote();
  GetParam().op();
  EXPECT_EQ(RemoteSent(), GetParam().sent);
}

// Stored text goes out byte for byte for 89h and DBh, but control bytes and 7Fh become blanks, so
// it cannot move the caller's cursor or clear the screen. The control case gives its length, 11,
// because the NUL in the middle would otherwise end the string; 11 bytes in make 11 bytes out.
// Plain DoorWrite does no such replacing. The literals split after \x18 and \x19 because the digit
// that follows would be read as part of the hexadecimal escape.
INSTANTIATE_TEST_SUITE_P(
    Console, RemoteOutput,
    ::testing::Values(OutputCase{"Write", [] { DoorWrite("abc"); }, "abc"},
                      OutputCase{"WriteLn", [] { DoorWriteLn("abc"); }, "abc\r\n"},
                      OutputCase{"WriteLnEmpty", [] { DoorWriteLn(); }, "\r\n"},
                      OutputCase{"WriteChar", [] { DoorWriteChar(0xAF); }, "\xAF"},
                      OutputCase{"GotoXY", [] { DoorGotoXY(5, 3); }, "\x1b[3;5f"},
                      OutputCase{"GotoXYTwoDigits", [] { DoorGotoXY(80, 24); }, "\x1b[24;80f"},
                      OutputCase{"ClearScreen", [] { DoorClearScreen(); }, "\x1b[2J"},
                      OutputCase{"ClearEol", [] { DoorClearEol(); }, "\x1b[K"},
                      OutputCase{"LocalWrite", [] { LocalWriteLn("sysop only"); }, ""},
                      OutputCase{"WriteStored", [] { DoorWriteStored("Zo\x89 \xDB"); }, "Zo\x89 \xDB"},
                      OutputCase{"WriteStoredControls",
                                 [] { DoorWriteStored(std::string("\x1b[2J\x07\r\n\b\0\x7f!", 11)); },
                                 " [2J      !"},
                      // The console's own sequences and text stay as the game gives them.
                      OutputCase{"WriteKeepsItsBytes", [] { DoorWrite("\x18" "8/\x19" "2"); },
                                 "\x18" "8/\x19" "2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Column comes first in DoorGotoXY, so the text starts at column 3 of row 2. The attribute 1Eh is
// background 1 and foreground 14. Clearing from column 2 empties the row to its end and must leave
// row 3 as it was.
TEST(Console, WritesLocallyInTheWindowInTheCurrentColours) {
  TestDoorLocal();
  DoorSetColors(14, 1);
  DoorGotoXY(3, 2);
  DoorWrite("ab");
  DoorWriteChar('c');
  DoorWriteLn("d");
  DoorWrite("next");
  EXPECT_EQ(LocalRow(2), "  abcd");
  EXPECT_EQ(LocalRow(3), "next");
  EXPECT_EQ(LocalAttr(3, 2), 0x1E);
  DoorGotoXY(2, 2);
  DoorClearEol();
  EXPECT_EQ(LocalRow(2), "");
  EXPECT_EQ(LocalRow(3), "next");
}

TEST(Console, StoredTextShowsEveryByteAsItsGlyphLocallyAndWraps) {
  TestDoorLocal();
  DoorSetColors(14, 1);
  DoorGotoXY(76, 2);
  // The length 8 is needed because the text holds a NUL.
  const std::string text("A\x07\x08\r\n\x1b\0B", 8);
  DoorWriteStored(text);
  // Starting at column 76, the first five bytes fill columns 76 to 80 and the other three go to
  // columns 1 to 3 of the next row. In the second loop i - 4 turns index 5 into column 1. The
  // cursor ends at column 4.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(LocalChar(76 + i, 2), static_cast<uint8_t>(text[i])) << i;
  for (int i = 5; i < 8; ++i) EXPECT_EQ(LocalChar(i - 4, 3), static_cast<uint8_t>(text[i])) << i;
  EXPECT_EQ(LocalAttr(77, 2), 0x1E);
  EXPECT_EQ(LocalCursorColumn(), 4);
  EXPECT_EQ(LocalCursorRow(), 3);
}

TEST(Console, ScreenOffStoredTextOnlyMovesTheLocalCursorByItsLength) {
  TestDoorLocal();
  DoorSession.LocalScreenOff = true;
  ScreenGotoXY(10, 5);
  DoorWriteStored("a\r\nb\x07");
  EXPECT_EQ(LocalRow(5), "");
  // All five bytes count as one column each, the line end and the bell included: 10 + 5 is 15, and
  // the row does not change.
  EXPECT_EQ(LocalCursorColumn(), 15);
  EXPECT_EQ(LocalCursorRow(), 5);
}

TEST(Console, LocalModeSendsNothingAndNeverTestsTheCarrier) {
  // A remote session is built first so that there is a line on which stray bytes would show up and
  // whose carrier can drop; only then is it switched to local mode.
  TestDoorRemote();
  DoorSession.LocalMode = true;
  auto everyOperation = [] {
    DoorWrite("abc");
    DoorWriteLn("x");
    DoorWriteChar('y');
    DoorWriteStored("z");
    DoorGotoXY(1, 1);
    DoorClearScreen();
    DoorClearEol();
    DoorSetColors(14, 1);
    DoorSetForeground(3);
    DoorSetBackground(0);
    // Each run of the lambda reads one key, so each run has to type its own. Otherwise the second
    // run would find none waiting.
    KeyboardTestType("k");
    EXPECT_EQ(DoorReadKey(), 'k');
  };
  everyOperation();
  EXPECT_EQ(RemoteSent(), "");
  LineMemorySetCarrier(1, false);
  // The same operations run again without a carrier. The -1 says they all returned, so none of
  // them ended the call.
  EXPECT_EQ(ProgramEndCode(everyOperation), -1);
}

// Operations that must notice a lost carrier. The scratch directory gives each case its own place
// for the lock file.
class CarrierLoss : public ::testing::TestWithParam<OutputCase> {
 protected:
  ScratchDir dir_;
};

TEST_P(CarrierLoss, EndsTheCallWithTheLocalMessageAndNoLockFile) {
  TestDoorRemote();
  // The lock file is created by hand, so that its absence afterwards shows the exit path removed
  // it.
  WriteFile("QUIZALMA", "");
  LineMemorySetCarrier(1, false);
  EXPECT_EQ(ProgramEndCode(GetParam().op), 0);
  EXPECT_EQ(RemoteSent(), "");
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
  // The message ends with a new line, which leaves the cursor one row below it; the row above the
  // message is blank. Counting back from the cursor keeps the check free of how much was on the
  // screen before.
  const int row = LocalCursorRow() - 1;
  EXPECT_EQ(LocalRow(row), "Carrier Dropped, returning to BBS.");
  EXPECT_EQ(LocalRow(row - 1), "");
}

INSTANTIATE_TEST_SUITE_P(
    Console, CarrierLoss,
    ::testing::Values(OutputCase{"Write", [] { DoorWrite("abc"); }, ""},
                      OutputCase{"WriteLn", [] { DoorWriteLn("abc"); }, ""},
                      OutputCase{"WriteStored", [] { DoorWriteStored("abc"); }, ""},
                      OutputCase{"GotoXY", [] { DoorGotoXY(5, 3); }, ""},
                      OutputCase{"SetForeground", [] { DoorSetForeground(14); }, ""},
                      OutputCase{"ReadKey", [] { DoorReadKey(); }, ""},
                      OutputCase{"KeyPressed", [] { DoorKeyPressed(); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A single character goes out without asking for the carrier first, unlike the operations in the
// CarrierLoss table. It can still end the call when the line will not take the byte, as the
// clear-to-send cases below show.
TEST(Console, WriteCharSkipsTheCarrierTest) {
  TestDoorRemote();
  LineMemorySetCarrier(1, false);
  EXPECT_EQ(ProgramEndCode([] { DoorWriteChar('x'); }), -1);
}

// A caller who hangs up while the line holds clear-to-send down ends the call
// as any other carrier loss does, through the door's exit.
struct ClearToSendWait {
  // Shared with the plain function handlers below, which cannot capture anything; the test assigns
  // a fresh value before each case.
  int idleWaits = 0;
  int exitHandlerRuns = 0;
} CtsWait;

// The carrier is up for the first two waits, so the operation is already waiting on the line when
// the hang-up comes.
void HangUpOnThirdIdleWait() {
  if (++CtsWait.idleWaits == 3) LineMemoryHangUp(1);
}

void CountExitHandlerRun() { ++CtsWait.exitHandlerRuns; }

class HangUpWaitingForClearToSend : public ::testing::TestWithParam<OutputCase> {
 protected:
  ScratchDir dir_;
};

TEST_P(HangUpWaitingForClearToSend, EndsTheCallWithTheLocalMessageAndNoLockFile) {
  TestDoorRemote();
  WriteFile("QUIZALMA", "");
  CtsWait = ClearToSendWait{};
  // Only clear-to-send goes down here. The carrier stays up, so a carrier test made at the start
  // of the write passes and the wait itself has to notice the loss.
  LineMemorySetCts(1, false);
  PcSetExitProc(CountExitHandlerRun);
  PcIdleTestSetHandler(HangUpOnThirdIdleWait);
  EXPECT_EQ(ProgramEndCode(GetParam().op), 0);
  // One run exactly: the call must leave through the normal exit, and must not run the handler
  // twice on the way.
  EXPECT_EQ(CtsWait.exitHandlerRuns, 1);
  EXPECT_EQ(CtsWait.idleWaits, 3);  // the wait gave up time slices, it did not spin
  EXPECT_EQ(RemoteSent(), "");
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
  const int row = LocalCursorRow() - 1;
  EXPECT_EQ(LocalRow(row), "Carrier Dropped, returning to BBS.");
}

INSTANTIATE_TEST_SUITE_P(
    Console, HangUpWaitingForClearToSend,
    ::testing::Values(OutputCase{"Write", [] { DoorWrite("abc"); }, ""},
                      OutputCase{"WriteChar", [] { DoorWriteChar('x'); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With the screen off, the door's text draws nothing but the cursor keeps step with it: 10 + 3 is
// 13, and one more character gives 14. A text that would pass column 80 leaves the cursor where it
// was, and a line end still takes it to column 1 of the next row. LocalWrite is meant for the
// sysop and is drawn even then.
TEST(Console, ScreenOffTextOnlyMovesTheLocalCursor) {
  TestDoorLocal();
  DoorSession.LocalScreenOff = true;
  ScreenGotoXY(10, 5);
  DoorWrite("abc");
  EXPECT_EQ(LocalRow(5), "");
  EXPECT_EQ(LocalCursorColumn(), 13);
  DoorWriteChar('d');
  EXPECT_EQ(LocalCursorColumn(), 14);
  ScreenGotoXY(79, 5);
  DoorWrite("abc");  // past the right edge: the cursor stays
  EXPECT_EQ(LocalCursorColumn(), 79);
  DoorWriteLn("abc");
  EXPECT_EQ(LocalCursorColumn(), 1);
  EXPECT_EQ(LocalCursorRow(), 6);
  EXPECT_EQ(LocalRow(5), "");
  DoorGotoXY(4, 8);
  EXPECT_EQ(LocalCursorColumn(), 4);
  EXPECT_EQ(LocalCursorRow(), 8);
  LocalWrite("sysop");
  EXPECT_EQ(LocalRow(8), "   sysop");
}

// Local messages are copied to standard error without bells, escape bytes and empty lines, while
// text for the caller is left out. LocalFlushLog ends only the logged line, so the screen shows
// the next text directly behind X.CFG. The capture starts before the first write so that it holds
// the whole log.
TEST(Console, LocalLinesReachStandardErrorAsPlainLinesOnAHeadlessScreen) {
  TestDoorLocal();
  ::testing::internal::CaptureStderr();
  LocalWriteLn();
  LocalWrite("\a\aERROR: ");
  LocalWrite("X.CFG");
  LocalFlushLog();
  LocalWrite("\a\a");
  LocalWriteLn("next\x1b[2J");
  DoorWriteLn("to the caller");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ERROR: X.CFG\nnext[2J\n");
  EXPECT_EQ(LocalFind(2, "ERROR: X.CFGnext"), 1);  // the log line ends, the screen line goes on
}

// Clearing a switched-off screen wipes it and draws two notice lines. They use the status
// foreground 14 but not the status background 1, hence 0Eh rather than 1Eh, and the cursor returns
// to the top left corner.
TEST(Console, ScreenOffClearShowsTheNoticeInTheStatusColourOnBlack) {
  TestDoorLocal();
  DoorSession.LocalScreenOff = true;
  DoorSession.StatusForeground = 14;
  DoorSession.StatusBackground = 1;
  DoorWriteLn("before");
  DoorClearScreen();
  EXPECT_EQ(LocalRow(10), std::string(30, ' ') + "Quiz Almanac v1.1");
  EXPECT_EQ(LocalRow(12), std::string(25, ' ') + "Local screen mode turned off.");
  EXPECT_EQ(LocalAttr(32, 10), 0x0E);
  EXPECT_EQ(LocalAttr(1, 1), 0x0E);
  EXPECT_EQ(LocalCursorColumn(), 1);
  EXPECT_EQ(LocalCursorRow(), 1);
  for (int row : {1, 11, 24}) EXPECT_EQ(LocalRow(row), "") << row;
}

TEST(Console, ClearScreenBlanksTheWindowOnBlack) {
  TestDoorLocal();
  DoorSetColors(14, 1);
  DoorWrite("text");
  // Row 25 lies outside the door's window of 24 rows. The window is opened to draw there and put
  // back before the clear, which must touch only the rows inside it. The cleared cells keep
  // foreground 14 but get a black background.
  ScreenWindow(1, 1, 80, 25);
  ScreenGotoXY(1, 25);
  ScreenWrite("status");
  ScreenWindow(1, 1, 80, 24);
  DoorClearScreen();
  EXPECT_EQ(LocalRow(1), "");
  EXPECT_EQ(LocalAttr(1, 1), 0x0E);
  EXPECT_EQ(LocalRow(25), "status");
  EXPECT_EQ(LocalCursorRow(), 1);
}

struct KeyCase {
  const char* name;
  std::function<void()> type;
  uint8_t key;
};

class KeyWait : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyWait, DeliversOnlyOrdinaryKeys) {
  TestDoorLocal();
  GetParam().type();
  EXPECT_EQ(DoorReadKey(), GetParam().key);
  // Nothing may be left behind: a skipped key has to be taken out of the queue, or a later read
  // would meet it again.
  EXPECT_FALSE(KeyboardKeyPressed());
}

// In the second case the literal is split because A is a hexadecimal digit and would become part
// of the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Console, KeyWait,
    ::testing::Values(KeyCase{"Ordinary", [] { KeyboardTestType("q"); }, 'q'},
                      KeyCase{"CtrlAAndCtrlNDropped", [] { KeyboardTestType("\x01\x0e" "A"); }, 'A'},
                      KeyCase{"F3Consumed", [] { KeyboardTestTypeExtended(Scan::F3); KeyboardTestType("B"); }, 'B'},
                      KeyCase{"ArrowConsumed", [] { KeyboardTestTypeExtended(Scan::Up); KeyboardTestType("C"); }, 'C'},
                      KeyCase{"DelConsumed", [] { KeyboardTestTypeExtended(Scan::Del); KeyboardTestType("\r"); }, '\r'},
                      KeyCase{"CtrlCIsAKey", [] { KeyboardTestType("\x03"); }, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Console, SysopF7TwiceGivesTenMinutesMore) {
  TestDoorLocal();
  // The time is compared with a reading taken just before, so only the two keys count: five
  // minutes for each F7. The x is there to let the key wait return.
  const int16_t before = DoorMinutesLeft();
  KeyboardTestTypeExtended(Scan::F7);
  KeyboardTestTypeExtended(Scan::F7);
  KeyboardTestType("x");
  EXPECT_EQ(DoorReadKey(), 'x');
  EXPECT_EQ(DoorMinutesLeft(), before + 10);
}

// Caller bytes reach the driver like bytes on a wire; wait until they are in.
void CallerTypesAndArrives(std::string_view bytes) {
  CallerTypes(bytes);
  // Gives up after 1000 idle calls instead of hanging. A failed assertion here leaves only this
  // helper; the calling test goes on.
  for (int i = 0; i < 1000 && !SerialCharReady(); ++i) PcIdle();
  ASSERT_TRUE(SerialCharReady());
}

TEST(Console, TakesTheCallersKeyAndNotesItCameFromTheLine) {
  TestDoorRemote();
  CallerTypesAndArrives("r");
  EXPECT_EQ(DoorReadKey(), 'r');
  EXPECT_TRUE(DoorSession.LastKeyRemote);
  KeyboardTestType("l");
  EXPECT_EQ(DoorReadKey(), 'l');
  EXPECT_FALSE(DoorSession.LastKeyRemote);
}

// When both sides have a key at the same poll, the local one is delivered and the caller's byte is
// taken off the line and lost, not kept for the next read.
TEST(Console, ALocalKeyReplacesTheCallersKeyOfTheSamePoll) {
  TestDoorRemote();
  CallerTypesAndArrives("r");
  KeyboardTestType("l");
  EXPECT_EQ(DoorReadKey(), 'l');
  EXPECT_FALSE(SerialCharReady());
}

TEST(Console, NeverDeliversTheNulAfterACallersCarriageReturn) {
  TestDoorRemote();
  // The length is given because the text holds a NUL. Some terminals send one after a carriage
  // return, and it must not count as a key.
  CallerTypes(std::string("\r\0z", 3));
  EXPECT_EQ(DoorReadKey(), '\r');
  EXPECT_EQ(DoorReadKey(), 'z');
}

TEST(Console, KeyPressedLooksAtBothSidesAndConsumesNothing) {
  TestDoorRemote();
  EXPECT_FALSE(DoorKeyPressed());
  KeyboardTestType("l");
  EXPECT_TRUE(DoorKeyPressed());
  EXPECT_TRUE(KeyboardKeyPressed());
  EXPECT_EQ(DoorReadKey(), 'l');
  CallerTypesAndArrives("r");
  EXPECT_TRUE(DoorKeyPressed());
  // Local mode hides the caller's waiting byte without consuming it: once the mode is switched
  // back, the same r is read.
  DoorSession.LocalMode = true;
  EXPECT_FALSE(DoorKeyPressed());
  DoorSession.LocalMode = false;
  EXPECT_EQ(DoorReadKey(), 'r');
}

// The key wait polls about 100 times per time slice; each idle wait here
// counts and lets ten minutes pass at the first.
int idleWaits = 0;
// The clock jumps by 600,000 ms at the first wait. The key at the thirtieth wait is a way out: if
// the time limit failed to end the call, the wait would return and the test would fail instead of
// hanging.
void CountIdleAndAdvanceTenMinutes() {
  if (++idleWaits == 1) ClockTestAdvance(10 * 60 * 1000);
  if (idleWaits == 30) KeyboardTestType("k");
}

TEST(Console, RefreshesTheStatusLineAtTheFirstPollAndAfterAThousandMore) {
  TestDoorLocal();
  ScratchDir dir;
  DoorSession.MinutesAllowed = 5;
  idleWaits = 0;
  PcIdleTestSetHandler(CountIdleAndAdvanceTenMinutes);
  // Poll 1 finds 5 minutes left; the ten minutes pass at the first time
  // slice (poll 99); the refresh at poll 1001, after ten time slices, ends
  // the call for time.
  EXPECT_EQ(ProgramEndCode([] { DoorReadKey(); }), 0);
  EXPECT_EQ(idleWaits, 10);
}

// The time left is the board's grant: the same polls end the call for time
// with the status line off, nothing drawn on row 25.
TEST(Console, WithoutTheStatusLineTheWaitStillEndsTheCallForTime) {
  TestDoorLocal();
  ScratchDir dir;
  DoorSession.MinutesAllowed = 5;
  DoorSession.StatusLineOn = false;
  idleWaits = 0;
  PcIdleTestSetHandler(CountIdleAndAdvanceTenMinutes);
  EXPECT_EQ(ProgramEndCode([] { DoorReadKey(); }), 0);
  EXPECT_EQ(idleWaits, 10);
  // Ten minutes have passed against five allowed, so the time left is below zero.
  EXPECT_LT(DoorMinutesLeft(), 0);
  EXPECT_EQ(LocalRow(25), "");
}

// The game's own waits poll DoorKeyPressed: its polls from one key to the
// next are checked the same way, with the status line on or off.
class PolledWaitTimeLimit : public ::testing::TestWithParam<bool> {};

TEST_P(PolledWaitTimeLimit, EndsTheCallAtTheThousandAndFirstPoll) {
  TestDoorLocal();
  ScratchDir dir;
  DoorSession.MinutesAllowed = 5;
  DoorSession.StatusLineOn = GetParam();
  idleWaits = 0;
  PcIdleTestSetHandler(CountIdleAndAdvanceTenMinutes);
  int polls = 0;
  EXPECT_EQ(ProgramEndCode([&] {
              IdlePollCounter idle;
              for (;;) {
                // Counted before the call because the poll that ends the program does not return;
                // the 1002 below includes it.
                ++polls;
                if (DoorKeyPressed()) return;
                if (idle.Missed()) PcIdle();
              }
            }),
            0);
  EXPECT_EQ(polls, 1002);
  EXPECT_EQ(idleWaits, 10);
  EXPECT_EQ(LocalRow(25), "") << "the polls check the time, they draw no status line";
}

INSTANTIATE_TEST_SUITE_P(Console, PolledWaitTimeLimit, ::testing::Bool());

// A start and an end time with the minutes allowed, the adjustment, and the minutes used and left
// that should follow.
struct TimeCase {
  DosTime start, now;
  bool nextDay;
  int16_t allowed, adjust;
  uint16_t used;
  int16_t left;
};

class ElapsedTimeRule : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ElapsedTimeRule, CountsWholeMinutesAcrossMidnight) {
  const TimeCase& c = GetParam();
  TestDoorLocal();
  ClockTestSet(DosDate{2026, 12, 16, 3}, c.start);
  // The session keeps hours, minutes and seconds of the start; the clock's fourth value is
  // dropped.
  DoorSession.StartTime = {c.start.hour, c.start.minute, c.start.second};
  ClockTestSet(c.nextDay ? DosDate{2026, 12, 17, 4} : DosDate{2026, 12, 16, 3}, c.now);
  DoorSession.MinutesAllowed = c.allowed;
  DoorSession.TimeAdjust = c.adjust;
  EXPECT_EQ(DoorMinutesUsed(), c.used);
  EXPECT_EQ(DoorMinutesLeft(), c.left);
}

// Minutes left are allowed plus adjustment minus used: 30 + 10 - 20 is 20, and 30 - 15 - 20 is -5,
// so the result may be negative. Used minutes round down: from 10:00:30, 59 seconds count 0 and 60
// seconds count 1. Past midnight, 23:00 to 01:15:30 gives 135.
INSTANTIATE_TEST_SUITE_P(
    Console, ElapsedTimeRule,
    ::testing::Values(TimeCase{{23, 50, 0, 0}, {0, 0, 0, 0}, true, 30, 0, 10, 20},
                      TimeCase{{23, 0, 0, 0}, {1, 15, 30, 0}, true, 300, 0, 135, 165},
                      TimeCase{{10, 0, 30, 0}, {10, 1, 29, 0}, false, 30, 0, 0, 30},
                      TimeCase{{10, 0, 30, 0}, {10, 1, 30, 0}, false, 30, 0, 1, 29},
                      TimeCase{{10, 0, 0, 0}, {10, 59, 59, 0}, false, 60, 0, 59, 1},
                      TimeCase{{10, 0, 0, 0}, {12, 30, 0, 0}, false, 120, 0, 150, -30},
                      TimeCase{{10, 0, 0, 0}, {10, 20, 0, 0}, false, 30, 10, 20, 20},
                      TimeCase{{10, 0, 0, 0}, {10, 20, 0, 0}, false, 30, -15, 20, -5}));

}  // namespace

// Keys the caller typed before hanging up are not played: the key poll of
// the question waits ends the call instead of reporting them.
TEST(Console, KeysQueuedBeforeAHangUpAreNotPlayed) {
  ScratchDir dir;
  TestDoorRemote();
  CallerTypes("abc");
  // Reading the first key proves the caller's bytes have arrived, so the later hang-up meets a
  // queue that still holds keys.
  ASSERT_EQ(DoorReadKey(), 'a');
  ASSERT_TRUE(DoorKeyPressed());  // "bc" still queued
  CallerHangsUp();
  EXPECT_EQ(ProgramEndCode([] { DoorKeyPressed(); }), 0);
}
