#include "door/exits.h"
#include "door/start.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/io_error.h"
#include "door/console.h"
#include "door/environment.h"
#include "door/local_cursor.h"
#include "door/session.h"
#include "game/state.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "pc/serial_machine.h"
#include "pc/text_screen.h"
#include "serial/serial.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/pc_testing.h"
#include "tests/support/door_files.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

// The program as just loaded, in a scratch directory, a caller line on COM1.
class DoorStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    PcSerialMachineReset();
    SerialInitialise();
    DoorSessionReset();
    GameStateReset();
    DetectMultitasker();
    LineMemoryAttach(1);
  }

  void StartRemote(const std::vector<std::string>& keywords, const DoorSysCaller& caller = {}) {
    std::vector<std::string> lines{"BBSTYPE DOORSYS"};
    lines.insert(lines.end(), keywords.begin(), keywords.end());
    WriteFile("QUIZALMA.CFG", QuizConfig(lines));
    WriteFile("door.sys", DoorSysFile(caller));
    DoorStart("QUIZALMA.CFG");
  }

  void StartLocal(const std::vector<std::string>& keywords = {}) {
    std::vector<std::string> lines{"BBSTYPE LOCAL"};
    lines.insert(lines.end(), keywords.begin(), keywords.end());
    WriteFile("QUIZALMA.CFG", QuizConfig(lines));
    KeyboardTestType("mary smith\r");
    DoorStart("QUIZALMA.CFG");
  }

  ScratchDir dir_;
};

void SetCommandLine(std::vector<const char*> args) {
  args.insert(args.begin(), "QUIZALMA");
  PcSetCommandLine(static_cast<int>(args.size()), args.data());
}

TEST_F(DoorStartTest, OpensThePortAtTheCallersRate) {
  StartRemote({}, {.baud = 19200});
  EXPECT_FALSE(DoorSession.LocalMode);
  EXPECT_TRUE(DoorSession.PortOpen);
  EXPECT_EQ(LineMemorySpeed(1), 19200u);
}

TEST_F(DoorStartTest, LockedRateWinsOverTheDropFile) {
  StartRemote({"LOCKBAUD 38400"}, {.baud = 2400});
  EXPECT_EQ(LineMemorySpeed(1), 38400u);
}

TEST_F(DoorStartTest, LocalLogonOpensNoPortAndSendsNothing) {
  StartLocal();
  EXPECT_TRUE(DoorSession.LocalMode);
  EXPECT_FALSE(DoorSession.PortOpen);
  EXPECT_EQ(LineMemorySpeed(1), 0u);
  EXPECT_EQ(LineMemoryTakeSent(1), "");
  EXPECT_EQ(ProgramEndCode([] { PcHalt(0); }), 0);
  EXPECT_EQ(LineMemoryTakeSent(1), "");
}

TEST_F(DoorStartTest, LeavesTheConsoleReadyForTheGame) {
  DoorSession.ChatOccurred = true;
  DoorSession.StatusHelpShown = true;
  ClockTestSet(DosDate{2026, 12, 16, 3}, DosTime{21, 15, 7, 50});
  StartRemote({}, {.firstName = "mary", .lastName = "smith"});
  EXPECT_EQ(TextScreen.windowTop, 1);
  EXPECT_EQ(TextScreen.windowBottom, 24);
  EXPECT_EQ(DoorSession.StartTime.hour, 21);
  EXPECT_EQ(DoorSession.StartTime.minute, 15);
  EXPECT_EQ(DoorSession.StartTime.second, 7);
  EXPECT_EQ(DoorSession.TimeAdjust, 0);
  EXPECT_FALSE(DoorSession.ChatOccurred);
  EXPECT_FALSE(DoorSession.StatusHelpShown);
  EXPECT_TRUE(DoorSession.StatusRedraw);
  EXPECT_EQ(DoorSession.UserFirstName, "MARY");
  EXPECT_EQ(DoorSession.UserLastName, "SMITH");
  EXPECT_EQ(DoorSession.ScreenRows, 25);
}

struct GraphicsCase {
  const char* graphics;
  const char* sentLast;  // the end of what start-up sends
};

class FirstColours : public DoorStartTest, public ::testing::WithParamInterface<GraphicsCase> {};

TEST_P(FirstColours, AnsiCallersGetTheStatusColoursFirst) {
  StartRemote({}, {.graphics = GetParam().graphics});
  const std::string sent = LineMemoryTakeSent(1) + RemoteSent();
  EXPECT_TRUE(sent.ends_with(GetParam().sentLast)) << sent;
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

class MultitaskerShown : public DoorStartTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MultitaskerShown, NamesTheKindInGreen) {
  std::vector<const char*> args{"QUIZALMA.CFG"};
  args.insert(args.end(), GetParam().switches.begin(), GetParam().switches.end());
  SetCommandLine(args);
  StartLocal();
  EXPECT_EQ(DoorSession.MultitaskerKind, MultitaskerKind{GetParam().kind});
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

TEST_F(DoorStartTest, RipSwitchLeavesARemoteCallerAsTheDropFileSays) {
  SetCommandLine({"QUIZALMA.CFG", "/R"});
  StartRemote({});
  EXPECT_EQ(DoorSession.GraphicsMode, GraphicsMode::Ansi);
}

bool LocalScreenHasRow(const std::string& text) {
  for (int row = 1; row <= 24; ++row)
    if (LocalRow(row) == text) return true;
  return false;
}

TEST_F(DoorStartTest, WarnsWhenTheFossilDriverDoesNotStart) {
  PcSetSoftwareInterrupt(0x14, nullptr);
  // Without a driver there is no carrier either: the start-up goes on after
  // the warning and ends at the first carrier test.
  EXPECT_EQ(ProgramEndCode([this] { StartRemote({"FOSSIL"}); }), 0);
  EXPECT_TRUE(LocalScreenHasRow("Fossil was not initialized properly! You should change to INTERNAL"));
  EXPECT_TRUE(LocalScreenHasRow("communications routines."));
}

TEST_F(DoorStartTest, NoFossilWarningWithXFossil) {
  PcSetSoftwareInterrupt(0x14, nullptr);
  EXPECT_EQ(ProgramEndCode([this] { StartRemote({"XFOSSIL"}); }), 0);
  EXPECT_FALSE(LocalScreenHasRow("Fossil was not initialized properly! You should change to INTERNAL"));
}

struct FossilCase {
  const char* keyword;
  bool deinitialised;
};

class FossilAtTheEnd : public DoorStartTest, public ::testing::WithParamInterface<FossilCase> {};

TEST_P(FossilAtTheEnd, IsClosedUnlessUsedAsTheSysopLeftIt) {
  StartRemote({GetParam().keyword});
  PcInterruptLogClear();
  EXPECT_EQ(ProgramEndCode([] { PcHalt(0); }), 0);
  int count = 0;
  const PcInterruptLog* log = PcInterruptLogData(&count);
  bool deinit = false;
  for (int i = 0; i < count; ++i) deinit = deinit || (log[i].interrupt == 0x14 && (log[i].ax >> 8) == 0x05);
  EXPECT_EQ(deinit, GetParam().deinitialised);
}

INSTANTIATE_TEST_SUITE_P(DoorStart, FossilAtTheEnd,
                         ::testing::Values(FossilCase{"FOSSIL", true}, FossilCase{"XFOSSIL", false}));

// The handler that was installed before the door's: notes what the door's
// handler had already put back when it runs.
int previousRuns = 0;
uint16_t modeSeenByPrevious = 0;
bool cursorHiddenSeenByPrevious = true;
bool portOpenSeenByPrevious = true;
void PreviousExitProc() {
  ++previousRuns;
  modeSeenByPrevious = ScreenTextMode();
  cursorHiddenSeenByPrevious = TextScreen.cursorHidden;
  portOpenSeenByPrevious = DoorSession.PortOpen;
}

struct EndCase {
  const char* name;
  std::function<void()> end;
  int exitCode;
  const char* logged;  // standard error of the headless screen
};

class EveryEnd : public DoorStartTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EveryEnd, RunsTheDoorExitHandlerFirstAndLogsWhyOnAHeadlessScreen) {
  previousRuns = 0;
  PcSetExitProc(PreviousExitProc);
  StartRemote({});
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
  EXPECT_NE(LineMemoryTakeSent(1).find("last words"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    DoorStart, EveryEnd,
    ::testing::Values(
        EndCase{"NormalEnd", [] { PcHalt(0); }, 0, ""},
        EndCase{"DoorError", [] { DoorFatalError("Invalid parameter"); }, 0, "ERROR: Invalid parameter\n"},
        EndCase{"FatalIoError", [] { FatalIoError(106, "QUIZALMA.CFG"); }, 106,
                "I/O error 106: invalid numeric format (QUIZALMA.CFG)\n"},
        EndCase{"TimeOver", [] { DoorSession.MinutesAllowed = 0; DoorReadKey(); }, 0,
                "Time limit reached, returning to BBS.\n"},
        EndCase{"Eject", [] { KeyboardTestTypeExtended(Scan::F10); DoorReadKey(); }, 0,
                "The SYSOP has terminated the game and is returning you to the BBS!\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoorStartTest, CarrierLossEndsWithTheMessageAndWithoutTheLockFile) {
  previousRuns = 0;
  PcSetExitProc(PreviousExitProc);
  StartRemote({});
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
  ScreenBellHook = CountBell;
  const uint64_t before = ClockMonotonicMs();
  EXPECT_EQ(ProgramEndCode([] { DoorFatalError("Invalid parameter"); }), 0);
  ScreenBellHook = nullptr;
  EXPECT_EQ(bells, 4);
  EXPECT_EQ(LocalRow(LocalCursorRow() - 1), "ERROR: Invalid parameter");
  EXPECT_EQ(ClockMonotonicMs() - before, 2000u);
}

TEST_F(DoorStartTest, DeletesOnlyAnExistingLockFile) {
  DoorDeleteLockFile();
  EXPECT_FALSE(DoorLockFileExists());
  WriteFile("QUIZALMA", "");
  EXPECT_TRUE(DoorLockFileExists());
  DoorDeleteLockFile();
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
}

TEST_F(DoorStartTest, BreakCheckingOffMakesCtrlCAKey) {
  KeyboardSetBreakChecking(true);
  DoorBreakCheckingOff();
  EXPECT_FALSE(KeyboardBreakChecking());
}

}  // namespace
