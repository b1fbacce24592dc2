/*
 * Runs the door's start-up on configuration and drop files written into a scratch directory, then
 * checks the port, the session, the screen, the bytes sent and how the program ends. StartRemote
 * and StartLocal write the files and call DoorStart at once, so command line, environment and
 * interrupt handlers have to be set before them. Endings run inside ProgramEndCode, which gives
 * the exit code back to the test instead of ending the test program. Tests of the exit order
 * install PreviousExitProc before the start, so that it runs after the door's own handler and can
 * record what that handler had put back.
 */
#include "door/exits.h"
#include "door/start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "door/door_reset.h"
#include "files/io_error.h"
#include "door/console.h"
#include "door/environment.h"
#include "door/local_cursor.h"
#include "door/session.h"
#include "door/status_line.h"
#include "game/state.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "pc/serial_machine.h"
#include "pc/text_screen.h"
#include "serial/serial.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/interrupt_log.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/support/door_files.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

// The program as just loaded, in a scratch directory, a caller line on COM1.
class DoorStartTest : public ::testing::Test {
 protected:
  // The line is attached for local tests too, so that they can show that COM1 was left alone.
  void SetUp() override {
    TestProgramLoaded();
    LineMemoryAttach(1);
  }

  // The keywords follow the BBSTYPE line, and a later BBSTYPE replaces the first: the failure
  // cases below use this to name another board. Both files must exist before DoorStart, which
  // reads them.
  void StartRemote(const std::vector<std::string>& keywords, const DoorSysCaller& caller = {}) {
    std::vector<std::string> lines{"BBSTYPE DOORSYS"};
    lines.insert(lines.end(), keywords.begin(), keywords.end());
    WriteFile("QUIZALMA.CFG", QuizConfig(lines));
    WriteFile("door.sys", DoorSysFile(caller));
    DoorStart("QUIZALMA.CFG");
  }

  // The name is typed ahead because the local logon reads it from the keyboard while DoorStart is
  // running, when the test can no longer type.
  void StartLocal(const std::vector<std::string>& keywords = {}) {
    std::vector<std::string> lines{"BBSTYPE LOCAL"};
    lines.insert(lines.end(), keywords.begin(), keywords.end());
    WriteFile("QUIZALMA.CFG", QuizConfig(lines));
    KeyboardTestType("mary smith\r");
    DoorStart("QUIZALMA.CFG");
  }

  ScratchDir dir_;
};

// Puts the program name in front, as argument 0, so callers list only what a user would type after
// it.
void SetCommandLine(std::vector<const char*> args) {
  args.insert(args.begin(), "QUIZALMA");
  PcSetCommandLine(static_cast<int>(args.size()), args.data());
}

TEST_F(DoorStartTest, OpensThePortAtTheCallersRate) {
  StartRemote({}, {.baud = 19200});
  EXPECT_FALSE(DoorSession.LocalMode);
  EXPECT_TRUE(DoorPortOpen());
  EXPECT_EQ(LineMemorySpeed(1), 19200u);
}

// The two rates differ on purpose: 2400 from the drop file must lose to the locked 38400.
TEST_F(DoorStartTest, LockedRateWinsOverTheDropFile) {
  StartRemote({"LOCKBAUD 38400"}, {.baud = 2400});
  EXPECT_EQ(LineMemorySpeed(1), 38400u);
}

TEST_F(DoorStartTest, LocalLogonOpensNoPortAndSendsNothing) {
  StartLocal();
  EXPECT_TRUE(DoorSession.LocalMode);
  EXPECT_FALSE(DoorPortOpen());
  // Speed 0 means that nothing has set a rate on the line.
  EXPECT_EQ(LineMemorySpeed(1), 0u);
  EXPECT_EQ(LineMemoryTakeSent(1), "");
  // The end is checked as well as the start, since the exit handler could also send something.
  EXPECT_EQ(ProgramEndCode([] { PcHalt(0); }), 0);
  EXPECT_EQ(LineMemoryTakeSent(1), "");
}

TEST_F(DoorStartTest, LeavesTheConsoleReadyForTheGame) {
  // Leftovers of an earlier call, which the start has to clear: the chat flag here and the help
  // line below.
  DoorSession.ChatOccurred = true;
  StatusHotKey(1);  // the help line up before the start
  ClockTestSet(DosDate{2026, 12, 16, 3}, DosTime{21, 15, 7, 50});
  StartRemote({}, {.firstName = "mary", .lastName = "smith"});
  // The window stops at row 24, which keeps the door's own scrolling away from the status line on
  // row 25.
  EXPECT_EQ(TextScreen.windowTop, 1);
  EXPECT_EQ(TextScreen.windowBottom, 24);
  // The call's time counts from the clock at start-up, with the hundredths (50 here) not compared.
  EXPECT_EQ(DoorSession.StartTime.hour, 21);
  EXPECT_EQ(DoorSession.StartTime.minute, 15);
  EXPECT_EQ(DoorSession.StartTime.second, 7);
  EXPECT_EQ(DoorSession.TimeAdjust, 0);
  EXPECT_FALSE(DoorSession.ChatOccurred);
  // The drop file has the name in small letters; the session holds it in capitals.
  EXPECT_EQ(DoorSession.UserFirstName, "MARY");
  EXPECT_EQ(DoorSession.UserLastName, "SMITH");
  EXPECT_EQ(DoorSession.ScreenRows, 25);
  // The next refresh draws the whole line; F1 then puts the help up (it was
  // taken down), and it stays at the refresh after.
  StatusRefresh();
  EXPECT_EQ(ScreenRowText(25).substr(0, 10), "MARY SMITH");
  StatusHotKey(1);
  StatusRefresh();
  EXPECT_EQ(ScreenRowText(25).substr(0, 8), " F1=Help");
}

struct GraphicsCase {
  const char* graphics;
  const char* sentLast;  // the end of what start-up sends
};

// Runs the same start for a caller with ANSI graphics and for one without; only the tail of the
// output is compared, as other text goes out before it.
class FirstColours : public DoorStartTest, public ::testing::WithParamInterface<GraphicsCase> {};

TEST_P(FirstColours, AnsiCallersGetTheStatusColoursFirst) {
  StartRemote({}, {.graphics = GetParam().graphics});
  // Joins what already reached the line with what RemoteSent returns, in that order, so the tail
  // is the last thing sent wherever it stood.
  const std::string sent = LineMemoryTakeSent(1) + RemoteSent();
  EXPECT_TRUE(sent.ends_with(GetParam().sentLast)) << sent;
  // The session records green on black (2 on 0) in both cases, although the NG caller is sent only
  // the foreground, 32, and never the background, 40.
  EXPECT_EQ(DoorSession.CurrentForeground, 2);
  EXPECT_EQ(DoorSession.CurrentBackground, 0);
}

INSTANTIATE_TEST_SUITE_P(DoorStart, FirstColours,
                         ::testing::Values(GraphicsCase{"GR", "\r\n\x1b[44m\x1b[32;40m"},
                                           GraphicsCase{"NG", "\r\n\x1b[32m"}));

struct KindCase {
  std::vector<const char*> switches;
  uint8_t kind;
  const char* name;
};

// The switches follow the configuration name on the command line; /W alone turns kind 6 into kind
// 5, with a name of its own on the screen.
class MultitaskerShown : public DoorStartTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MultitaskerShown, NamesTheKindInGreen) {
  std::vector<const char*> args{"QUIZALMA.CFG"};
  args.insert(args.end(), GetParam().switches.begin(), GetParam().switches.end());
  SetCommandLine(args);
  StartLocal();
  EXPECT_EQ(DoorSession.MultitaskerKind, MultitaskerKind{GetParam().kind});
  // The name ends with a new line, so it stands one row above the cursor.
  const int row = LocalCursorRow() - 1;
  EXPECT_EQ(LocalRow(row), GetParam().name);
  EXPECT_EQ(LocalForeground(1, row), 2);
}

INSTANTIATE_TEST_SUITE_P(DoorStart, MultitaskerShown,
                         ::testing::Values(KindCase{{}, 6, "Dos 5.0+ Detected"},
                                           KindCase{{"/W"}, 5, "Dos 5.0 with Network Detected"}));

// Start-up waits for nothing: the time slice after the multitasker's name
// ends as soon as it is given, however long a slice may block.
TEST_F(DoorStartTest, TheSliceAfterTheMultitaskerNameTakesNoTime) {
  // With this handler an idle wait moves the fake clock on to its deadline, so a slice that
  // blocked would show up as elapsed time.
  PcIdleTestBlockUntilDeadline();
  const uint64_t before = ClockMonotonicMs();
  StartRemote({}, {.graphics = "RIP"});
  EXPECT_EQ(DoorSession.GraphicsMode, GraphicsMode::Rip);
  EXPECT_EQ(ClockMonotonicMs() - before, 0u);
}

TEST_F(DoorStartTest, RipSwitchMakesALocalCallRip) {
  SetCommandLine({"QUIZALMA.CFG", "/R"});
  StartLocal();
  EXPECT_EQ(DoorSession.GraphicsMode, GraphicsMode::Rip);
}

// The same switch as in the local test, but here the drop file decides, and its default caller is
// an ANSI one.
TEST_F(DoorStartTest, RipSwitchLeavesARemoteCallerAsTheDropFileSays) {
  SetCommandLine({"QUIZALMA.CFG", "/R"});
  StartRemote({});
  EXPECT_EQ(DoorSession.GraphicsMode, GraphicsMode::Ansi);
}

// Compares whole rows, so a text that wraps must be looked for row by row. Row 25 is left out
// because it belongs to the status line.
bool LocalScreenHasRow(const std::string& text) {
  for (int row = 1; row <= 24; ++row)
    if (LocalRow(row) == text) return true;
  return false;
}

TEST_F(DoorStartTest, WarnsWhenTheFossilDriverDoesNotStart) {
  // With no handler on INT 14h there is no FOSSIL driver to answer the start-up calls.
  PcSetSoftwareInterrupt(0x14, nullptr);
  // Without a driver there is no carrier either: the start-up goes on after
  // the warning and ends at the first carrier test.
  EXPECT_EQ(ProgramEndCode([this] { StartRemote({"FOSSIL"}); }), 0);
  EXPECT_TRUE(LocalScreenHasRow("Fossil was not initialized properly! You should change to INTERNAL"));
  EXPECT_TRUE(LocalScreenHasRow("communications routines."));
}

// The start ends in the same way as with FOSSIL, with code 0 for want of a carrier; only the
// warning is missing.
TEST_F(DoorStartTest, NoFossilWarningWithXFossil) {
  PcSetSoftwareInterrupt(0x14, nullptr);
  EXPECT_EQ(ProgramEndCode([this] { StartRemote({"XFOSSIL"}); }), 0);
  EXPECT_FALSE(LocalScreenHasRow("Fossil was not initialized properly! You should change to INTERNAL"));
}

struct FossilCase {
  const char* keyword;
  bool deinitialised;
};

// FOSSIL and XFOSSIL use the same driver, but only FOSSIL closes it at the end.
class FossilAtTheEnd : public DoorStartTest, public ::testing::WithParamInterface<FossilCase> {};

TEST_P(FossilAtTheEnd, IsClosedUnlessUsedAsTheSysopLeftIt) {
  StartRemote({GetParam().keyword});
  // Drops the calls made by the start, so the search below sees only those of the program's end.
  PcInterruptLogClear();
  EXPECT_EQ(ProgramEndCode([] { PcHalt(0); }), 0);
  int count = 0;
  const PcInterruptLog* log = PcInterruptLogData(&count);
  bool deinit = false;
  // Function 05h of INT 14h (AH, the high byte of AX) deinitialises a FOSSIL driver; one such call
  // anywhere in the log is enough.
  for (int i = 0; i < count; ++i) deinit = deinit || (log[i].interrupt == 0x14 && (log[i].ax >> 8) == 0x05);
  EXPECT_EQ(deinit, GetParam().deinitialised);
}

INSTANTIATE_TEST_SUITE_P(DoorStart, FossilAtTheEnd,
                         ::testing::Values(FossilCase{"FOSSIL", true}, FossilCase{"XFOSSIL", false}));

// The handler that was installed before the door's: notes what the door's
// handler had already put back when it runs.
int previousRuns = 0;
// The three values start out as the opposite of what a proper end leaves. They are not reset
// between cases, so the run count of 1 is what ties them to the current end.
uint16_t modeSeenByPrevious = 0;
bool cursorHiddenSeenByPrevious = true;
bool portOpenSeenByPrevious = true;
void PreviousExitProc() {
  ++previousRuns;
  modeSeenByPrevious = ScreenTextMode();
  cursorHiddenSeenByPrevious = TextScreen.cursorHidden;
  portOpenSeenByPrevious = DoorPortOpen();
}

// Takes only lines closed by a newline: "a\nb" gives just "a", and an empty text gives no lines.
std::vector<std::string> LogLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

struct EndCase {
  const char* name;
  std::function<void()> end;
  int exitCode;
  const char* logged;  // standard error of the headless screen
  const char* event;   // the last line of the sysop's log, after who and when
};

// Runs two tests over the same list of endings: one for the order of the exit handlers and the
// screen, one for the sysop's log.
class EveryEnd : public DoorStartTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EveryEnd, RunsTheDoorExitHandlerFirstAndLogsWhyOnAHeadlessScreen) {
  previousRuns = 0;
  // Has to come before StartRemote: exit handlers run in reverse order of installation, and the
  // door installs its own during the start.
  PcSetExitProc(PreviousExitProc);
  StartRemote({});
  // Mode 1 is 40 columns; together with the hidden cursor and the open port it gives the door's
  // handler something to put back before PreviousExitProc looks.
  ScreenSetTextMode(1);
  HideLocalCursor();
  DoorWrite("last words");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ProgramEndCode(GetParam().end), GetParam().exitCode);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), GetParam().logged);
  EXPECT_EQ(previousRuns, 1);
  EXPECT_EQ(modeSeenByPrevious, kTextModeColor80);
  EXPECT_FALSE(cursorHiddenSeenByPrevious);
  EXPECT_FALSE(portOpenSeenByPrevious);
  // Text written just before the end must still reach the caller, so the output is sent before the
  // port closes.
  EXPECT_NE(LineMemoryTakeSent(1).find("last words"), std::string::npos);
}

// The sysop's log: a line for the start of the call and one for its end,
// each with the time, the node and the caller.
TEST_P(EveryEnd, IsTheLastLineOfTheSysopsLogAfterTheStart) {
  // Set before the start, which writes the first log line, and removed afterwards so that later
  // tests in this process run without a log.
  setenv("QUIZALMA_LOG", "door.log", 1);
  SetCommandLine({"QUIZALMA.CFG", "/N:3"});
  StartRemote({}, {.firstName = "Mary", .lastName = "Smith"});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ProgramEndCode(GetParam().end), GetParam().exitCode);
  ::testing::internal::GetCapturedStderr();
  unsetenv("QUIZALMA_LOG");
  const std::vector<std::string> lines = LogLines(ReadFile("door.log"));
  ASSERT_FALSE(lines.empty());
  const std::string when = "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}";
  // regex_match has to cover the whole line, and the brackets around "attached" are escaped
  // because they would otherwise form a group.
  EXPECT_TRUE(std::regex_match(
      lines.front(), std::regex(when + " node 3 caller MARY SMITH: start: BBS type DOORSYS, line COM1 \\(attached\\)")))
      << lines.front();
  EXPECT_TRUE(std::regex_match(lines.back(), std::regex(when + " node 3 caller MARY SMITH: .*"))) << lines.back();
  const std::string event = GetParam().event;
  // Compares the end of the line only. The minimum keeps the start position from wrapping below
  // zero when the line is shorter than the event: the whole line is then compared and the test
  // fails plainly.
  EXPECT_EQ(lines.back().substr(lines.back().size() - std::min(event.size(), lines.back().size())), event)
      << lines.back();
  // A plain PcHalt(0) logs no end, so its start line is both first and last; the other endings
  // give two lines.
  EXPECT_LE(lines.size(), 2u);
}

// Only the I/O error hands its number on as exit code, 106; the other ends return 0 to the board.
// The last three are set up inside the lambda and found by the key wait, not called directly.
INSTANTIATE_TEST_SUITE_P(
    DoorStart, EveryEnd,
    ::testing::Values(
        EndCase{"NormalEnd", [] { PcHalt(0); }, 0, "", "start: BBS type DOORSYS, line COM1 (attached)"},
        EndCase{"Quit", [] { DoorEnd(0); }, 0, "", "end: quit"},
        EndCase{"DoorError", [] { DoorFatalError("Invalid parameter"); }, 0, "ERROR: Invalid parameter\n",
                "end: ERROR: Invalid parameter"},
        EndCase{"FatalIoError", [] { FatalIoError(106, "QUIZALMA.CFG"); }, 106,
                "I/O error 106: invalid numeric format (QUIZALMA.CFG)\n",
                "end: I/O error 106: invalid numeric format (QUIZALMA.CFG)"},
        EndCase{"TimeOver", [] { DoorSession.MinutesAllowed = 0; DoorReadKey(); }, 0,
                "Time limit reached, returning to BBS.\n", "end: time over"},
        EndCase{"Eject", [] { KeyboardTestTypeExtended(Scan::F10); DoorReadKey(); }, 0,
                "The SYSOP has terminated the game and is returning you to the BBS!\n", "end: ejected"},
        EndCase{"CarrierLost", [] { LineMemoryHangUp(1); DoorReadKey(); }, 0,
                "Carrier Dropped, returning to BBS.\n", "end: carrier lost"}),
    [](const auto& info) { return std::string(info.param.name); });

// A start-up failure keeps its message; what the sysop needs to mend it (the
// keyword and value refused, where a file was looked for) follows it on the
// board's log, or goes with it into the sysop's log when there is one.
struct FailureCase {
  // The first letter matters: a name that begins with N makes Fail start with NONE.CFG, which does
  // not exist.
  const char* name;
  std::vector<std::string> keywords;
  std::vector<const char*> commandLine;
  std::string message, detail;  // detail: after the scratch directory's path where it has "@"
};

class StartFailure : public DoorStartTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  // Puts the current directory in place of each "@"; a loop is needed because some details name
  // two paths. The fixture has already moved into the scratch directory when this runs.
  std::string Detail() const {
    std::string detail = GetParam().detail;
    const std::string here = std::filesystem::current_path().string();
    for (size_t at; (at = detail.find('@')) != std::string::npos;) detail.replace(at, 1, here);
    return detail;
  }
  // Writes the configuration but no drop file, so a case whose keywords are accepted fails at the
  // drop file instead. The end code is 0 even for a failed start. Returns what went to standard
  // error.
  std::string Fail() {
    std::vector<const char*> args{"QUIZALMA.CFG"};
    args.insert(args.end(), GetParam().commandLine.begin(), GetParam().commandLine.end());
    SetCommandLine(args);
    std::vector<std::string> lines{"BBSTYPE DOORSYS"};
    lines.insert(lines.end(), GetParam().keywords.begin(), GetParam().keywords.end());
    WriteFile("QUIZALMA.CFG", QuizConfig(lines));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ProgramEndCode([] { DoorStart(GetParam().name[0] == 'N' ? "NONE.CFG" : "QUIZALMA.CFG"); }), 0);
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_P(StartFailure, ShowsItsMessageAndThenWhatToMendOnTheBoardsLog) {
  const std::string errors = Fail();
  // Searched for as one string, so the detail must come directly on the line after the message.
  EXPECT_NE(errors.find("ERROR: " + GetParam().message + "\n" + Detail() + "\n"), std::string::npos) << errors;
}

TEST_P(StartFailure, PutsWhatToMendIntoTheSysopsLogWhenThereIsOne) {
  setenv("QUIZALMA_LOG", "door.log", 1);
  const std::string errors = Fail();
  unsetenv("QUIZALMA_LOG");
  EXPECT_NE(errors.find("ERROR: " + GetParam().message + "\n"), std::string::npos) << errors;
  // With a log the detail goes only there; the board's log keeps the plain message.
  EXPECT_EQ(errors.find(Detail()), std::string::npos) << errors;
  const std::vector<std::string> lines = LogLines(ReadFile("door.log"));
  ASSERT_FALSE(lines.empty());
  const std::string event = ": end: ERROR: " + GetParam().message + " (" + Detail() + ")";
  // Stops the test before the subtraction below could wrap around on a line that is too short.
  ASSERT_GE(lines.back().size(), event.size());
  EXPECT_EQ(lines.back().substr(lines.back().size() - event.size()), event);
}

// The path given as nodes/7 is reported in capitals, as @/NODES/7, and the missing directory is
// named in addition to the file. DOOR32 shows that the file looked for follows the board type.
INSTANTIATE_TEST_SUITE_P(
    DoorStart, StartFailure,
    ::testing::Values(
        FailureCase{"UnknownBoard", {"BBSTYPE OPUS"}, {}, "Invalid parameter",
                    "BBSTYPE OPUS refused; known types: LOCAL QUICK PCB12 WWIV PCB15 RBBS PHOENIX CALLINFO "
                    "PCB14 WC30 DOORSYS SPITFIRE 2AM TRIBBS DOOR32"},
        FailureCase{"StatusNeitherOnNorOff", {"STATUS MAYBE"}, {}, "Invalid parameter",
                    "STATUS MAYBE refused; STATUS is ON or OFF"},
        FailureCase{"DropFileDirectoryMissing", {}, {"/P:nodes/7"}, "Cannot load DOOR.SYS",
                    "looked for @/NODES/7/DOOR.SYS (any case): no directory @/NODES/7"},
        FailureCase{"DropFileMissing", {"BBSTYPE DOOR32"}, {}, "Cannot load DOOR32.SYS",
                    "looked for @/DOOR32.SYS (any case)"},
        FailureCase{"NoConfiguration", {}, {}, "Configuration file, NONE.CFG, is missing!",
                    "looked for @/NONE.CFG (any case) and @/doorio.ctl (any case)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoorStartTest, CarrierLossEndsWithTheMessageAndWithoutTheLockFile) {
  previousRuns = 0;
  PcSetExitProc(PreviousExitProc);
  StartRemote({});
  // The lock file carries the program's name without an extension; it is made after the start so
  // that only the end can remove it.
  WriteFile("QUIZALMA", "");
  LineMemoryHangUp(1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ProgramEndCode([] { DoorReadKey(); }), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Carrier Dropped, returning to BBS.\n");
  EXPECT_EQ(previousRuns, 1);
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
  EXPECT_EQ(LocalRow(LocalCursorRow() - 1), "Carrier Dropped, returning to BBS.");
}

int bells = 0;
void CountBell() { ++bells; }

TEST_F(DoorStartTest, FatalErrorRingsShowsTheMessageAndPauses) {
  StartLocal();
  bells = 0;
  // The hook is a global, so it is taken off again below, before a later test could ring into this
  // counter.
  ScreenBellHook = CountBell;
  const uint64_t before = ClockMonotonicMs();
  EXPECT_EQ(ProgramEndCode([] { DoorFatalError("Invalid parameter"); }), 0);
  ScreenBellHook = nullptr;
  EXPECT_EQ(bells, 4);
  EXPECT_EQ(LocalRow(LocalCursorRow() - 1), "ERROR: Invalid parameter");
  // The pauses add up to two seconds of the fake clock; the test itself does not wait.
  EXPECT_EQ(ClockMonotonicMs() - before, 2000u);
}

TEST_F(DoorStartTest, DeletesOnlyAnExistingLockFile) {
  // Deleting with no lock file present must pass quietly, because an end may come before one was
  // made.
  DoorDeleteLockFile();
  EXPECT_FALSE(DoorLockFileExists());
  WriteFile("QUIZALMA", "");
  EXPECT_TRUE(DoorLockFileExists());
  DoorDeleteLockFile();
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
}

TEST_F(DoorStartTest, BreakCheckingOffMakesCtrlCAKey) {
  // Switched on first, so the check proves a change and not just the initial state.
  KeyboardSetBreakChecking(true);
  DoorBreakCheckingOff();
  EXPECT_FALSE(KeyboardBreakChecking());
}

}  // namespace
