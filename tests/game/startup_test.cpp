// The start-up of the door game: command line, settings, maintenance wait,
// player name, hand-over to the menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "door/session.h"
#include "game/state.h"
#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/live_maintenance.h"
#include "tests/support/scratch_dir.h"

namespace {

// Runs the program against scripted keys and then checks what it left behind: exit code, local
// screen, clock, captured log, files and the global game state. Tests that need a working
// configuration go through RunLocalVisit, which writes QUIZALMA.CFG to disk, so each of them
// creates a ScratchDir first. The parameterised suites vary the two numeric lines or the typed
// name and keep the other GameLines settings fixed. The maintenance test also installs an idle
// hook that plays the part of the other node while the program waits.
constexpr int kInvalidNumericFormat = 106;

// The game's own values carry no keyword, so their place in the list decides what they mean:
// question count, make-up days, ANSI bulletin, ASCII bulletin, and the board's name last. Tests
// that replace a single line depend on index 2 being the ANSI path and index 6 the board's name.
std::vector<std::string> GameLines(const std::string& line1, const std::string& line2) {
  return {line1, line2, "C:\\BBS\\QUIZANSI.BBS", "quizasci.bbs", "SYSOPFIRST Sam", "SYSOPLAST Sysop",
          "Test Point BBS"};
}

struct Visit {
  int exitCode;
  // Taken from the script being used up: the last keys wait for the menu's "Quit to BBS", so a
  // start-up that ends early leaves steps over and this stays false.
  bool reachedMenu;
};

// A local logon as the given name, then "5" (quit) at the menu.
Visit RunLocalVisit(const std::vector<std::string>& configLines, const std::string& name = "mary smith") {
  std::vector<std::string> lines = configLines;
  // Goes in after the caller's lines, so an extra keyword such as MAXTIME 45 lands between the
  // board's name and this one.
  lines.push_back("BBSTYPE LOCAL");
  WriteFile("QUIZALMA.CFG", CrLfLines(lines));
  Scenario run;
  run.Args({"QUIZALMA.CFG"}).WaitFor("Local Logon").Keys(name + "\r").WaitFor("Quit to BBS").Keys("5");
  const int code = run.Run();
  return {code, run.ScriptUsedUp()};
}

// With no arguments there is nothing to wait for, so the run needs no scripted keys. The last
// three checks cover the clean-up: normal text colour again, the clock at 2000 ms and no exit
// procedure left installed.
TEST(StartUp, WithoutAParameterShowsTheUsageLocallyAndEnds) {
  ScratchDir dir;
  Scenario run;
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(LocalRow(1), "ERROR: No Configuration File Specified On Command Line !!");
  EXPECT_EQ(LocalRow(2), "Example: Quizalma Quizalma.cfg");
  EXPECT_EQ(LocalForeground(1, 1), 14);
  EXPECT_EQ(LocalForeground(1, 2), 12);
  EXPECT_EQ(TextScreen.textAttr, 0x07);
  EXPECT_EQ(ClockMonotonicMs(), 2000u);
  EXPECT_EQ(PcGetExitProc(), nullptr);
}

TEST(StartUp, AMissingConfigurationFileIsNamedInItsOwnColour) {
  ScratchDir dir;
  Scenario run;
  run.Args({"X.CFG"});
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(LocalRow(1), "ERROR: Configuration File, X.CFG Does Not Exist !!");
  EXPECT_EQ(LocalForeground(1, 1), 14);
  // "ERROR: Configuration File, " takes 27 columns, so X.CFG fills columns 28 to 32. Both of its
  // ends are checked, then column 34, the D of "Does", where the message colour must be back.
  EXPECT_EQ(LocalForeground(28, 1), 12);
  EXPECT_EQ(LocalForeground(32, 1), 12);
  EXPECT_EQ(LocalForeground(34, 1), 14);
  EXPECT_EQ(TextScreen.textAttr, 0x07);
  EXPECT_EQ(ClockMonotonicMs(), 2000u);
}

// One pair of numeric lines and its outcome. When exitCode is not 0 the two numbers are not
// compared, so the failing cases simply hold 0 there.
struct SettingsCase {
  const char* name;
  std::string line1, line2;
  int exitCode;
  int16_t questions, makeUpDays;
};

class GameSettingsRead : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(GameSettingsRead, TakesTheLeadingNumbersOrEndsWithTheIoError) {
  const SettingsCase& c = GetParam();
  ScratchDir dir;
  const Visit visit = RunLocalVisit(GameLines(c.line1, c.line2));
  EXPECT_EQ(visit.exitCode, c.exitCode);
  EXPECT_EQ(visit.reachedMenu, c.exitCode == 0);
  // After a failed read the settings have no promised values, so the checks below apply only to a
  // successful start.
  if (c.exitCode != 0) return;
  EXPECT_EQ(GameSettings.QuestionsPerDay, c.questions);
  EXPECT_EQ(GameSettings.MakeUpDaysPerDay, c.makeUpDays);
  EXPECT_EQ(GameSettings.AnsiBulletinPath, "C:\\BBS\\QUIZANSI.BBS");
  EXPECT_EQ(GameSettings.AsciiBulletinPath, "quizasci.bbs");
  EXPECT_EQ(GameSettings.GameBbsName, "Test Point BBS");
}

// A number may have blanks or a tab before it and words after it, but a blank must separate them:
// "25 questions" gives 25, "10abc" ends with 106. Values must fit 16 bits, so 32768 fails. 32767
// is read and then lowered to 40, while the make-up days keep -32768 because no such bounds apply
// to them.
INSTANTIATE_TEST_SUITE_P(
    StartUp, GameSettingsRead,
    ::testing::Values(SettingsCase{"AsWritten", "10", "2", 0, 10, 2},
                      SettingsCase{"LeadingBlanksAndTrailingWords", "  25 questions", "\t3", 0, 25, 3},
                      SettingsCase{"Signed", "+25", "-4", 0, 25, -4},
                      SettingsCase{"Letters", "abc", "2", kInvalidNumericFormat, 0, 0},
                      SettingsCase{"DigitsThenLetters", "10abc", "2", kInvalidNumericFormat, 0, 0},
                      SettingsCase{"SecondLine", "10", "x2", kInvalidNumericFormat, 0, 0},
                      SettingsCase{"EmptyLine", "10", "", kInvalidNumericFormat, 0, 0},
                      SettingsCase{"Largest", "32767", "-32768", 0, 40, -32768},
                      SettingsCase{"TooLarge", "32768", "2", kInvalidNumericFormat, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct QuestionsCase {
  const char* written;
  int16_t used;
  const char* logged;  // the notice, or nullptr for none
};
// GoogleTest finds this by argument type and prints the written count in its messages instead of
// the raw bytes of the struct.
void PrintTo(const QuestionsCase& c, std::ostream* os) { *os << c.written; }

class QuestionsPerDayBounds : public ::testing::TestWithParam<QuestionsCase> {};

// A hand-edited count outside 10-40 is taken as the nearest bound, and the
// local screen and the log say so.
TEST_P(QuestionsPerDayBounds, AreTheNearestBoundAndTheLogSaysSo) {
  const QuestionsCase& c = GetParam();
  ScratchDir dir;
  ::testing::internal::CaptureStderr();
  // The capture has to start before this run and be collected straight after it, so that the log
  // holds this visit's output and later messages go to stderr again.
  const Visit visit = RunLocalVisit(GameLines(c.written, "2"));
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(visit.exitCode, 0);
  EXPECT_TRUE(visit.reachedMenu);
  EXPECT_EQ(GameSettings.QuestionsPerDay, c.used);
  // The added line end proves that the notice closes its line. Without a notice, even the phrase
  // "questions per day" must be missing from the log.
  if (c.logged)
    EXPECT_NE(log.find(std::string(c.logged) + "\n"), std::string::npos) << log;
  else
    EXPECT_EQ(log.find("questions per day"), std::string::npos) << log;
}

// 9 and 10, and 40 and 41, sit on either side of the two bounds, which shows that the bounds
// themselves are accepted without a notice.
INSTANTIATE_TEST_SUITE_P(
    StartUp, QuestionsPerDayBounds,
    ::testing::Values(
        QuestionsCase{"0", 10, "QUIZALMA.CFG: questions per day 0 is outside 10-40; 10 is used."},
        QuestionsCase{"-5", 10, "QUIZALMA.CFG: questions per day -5 is outside 10-40; 10 is used."},
        QuestionsCase{"9", 10, "QUIZALMA.CFG: questions per day 9 is outside 10-40; 10 is used."},
        QuestionsCase{"10", 10, nullptr}, QuestionsCase{"40", 40, nullptr},
        QuestionsCase{"41", 40, "QUIZALMA.CFG: questions per day 41 is outside 10-40; 40 is used."},
        QuestionsCase{"99", 40, "QUIZALMA.CFG: questions per day 99 is outside 10-40; 40 is used."}));

TEST(StartUp, LongSettingsLinesAreCutTo255Characters) {
  ScratchDir dir;
  std::vector<std::string> lines = GameLines("10", "2");
  // Index 2 is the ANSI bulletin path and index 6 the board's name. 300 and 260 characters must
  // both come back as 255, with no spill into the next setting.
  lines[2] = std::string(300, 'A');
  lines[6] = std::string(260, 'B');
  EXPECT_EQ(RunLocalVisit(lines).exitCode, 0);
  EXPECT_EQ(GameSettings.AnsiBulletinPath, std::string(255, 'A'));
  EXPECT_EQ(GameSettings.GameBbsName, std::string(255, 'B'));
}

struct NameCase {
  std::string typed, playerName;
};

class PlayerNameBuilt : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlayerNameBuilt, IsFirstBlankLastCutAndUpperCased) {
  ScratchDir dir;
  EXPECT_EQ(RunLocalVisit(GameLines("10", "2"), GetParam().typed).exitCode, 0);
  EXPECT_EQ(Game.PlayerName, GetParam().playerName);
}

// Names are picked by position, so kNames must keep the order of the cases in the instantiation
// below, and a new case needs a new entry here.
std::string NameCaseName(const ::testing::TestParamInfo<NameCase>& info) {
  static const char* const kNames[] = {"Hyphen", "Cut", "Accented"};
  return kNames[info.index];
}

// The cut leaves 21 characters: 11 for CHRISTOPHER, the blank, and 9 of the last name. Byte 0x82
// lies outside ASCII and must pass through the upper-casing unchanged.
INSTANTIATE_TEST_SUITE_P(StartUp, PlayerNameBuilt,
                         ::testing::Values(NameCase{"jean-luc o'brien", "JEAN-LUC O'BRIEN"},
                                           NameCase{"christopher worthingtonsmith", "CHRISTOPHER WORTHINGT"},
                                           NameCase{"jos\x82 cruz", "JOS\x82 CRUZ"}),
                         NameCaseName);

TEST(StartUp, PreparesTheVisitState) {
  ScratchDir dir;
  // Switched on beforehand so that finding it off after the visit proves the program did it.
  KeyboardSetBreakChecking(true);
  std::vector<std::string> lines = GameLines("10", "2");
  lines.push_back("MAXTIME 45");
  EXPECT_EQ(RunLocalVisit(lines).exitCode, 0);
  EXPECT_EQ(Game.LastMinutesShown, 45);
  EXPECT_NE(Game.CurrentTopic, nullptr);
  EXPECT_FALSE(Game.MakeUpChosen);
  EXPECT_FALSE(KeyboardBreakChecking());
  EXPECT_TRUE(HostFileExists("QUIZALMA.DAT") || HostFileExists("quizalma.dat"));
  EXPECT_EQ(GameDate.Today, 16);
  EXPECT_EQ(GameDate.Month, 12);
}

// The other node finishes its maintenance after a few of the waiting node's
// 100 ms polls.
int pollsUntilMaintenanceDone = -1;
bool maintenanceMessageSeen = false;
LiveMaintenance* otherNode = nullptr;
// Does nothing while the counter is negative, which keeps the hook idle outside its own test.
// Counting starts on the call that first sees the message: from 5, the test against 0 succeeds on
// the sixth such call, End releases the other node, and the counter drops to -1.
void OtherNodeMaintenance() {
  if (pollsUntilMaintenanceDone < 0) return;
  if (LocalFind(10, "Monthly Maintenence Is Being") && LocalFind(11, "Performed On Another Node.") &&
      LocalFind(12, "Please Wait."))
    maintenanceMessageSeen = true;
  if (maintenanceMessageSeen && pollsUntilMaintenanceDone-- == 0) otherNode->End();
}

TEST(StartUp, WaitsWhileAnotherNodeHoldsTheMaintenanceLock) {
  ScratchDir dir;
  LiveMaintenance other;
  otherNode = &other;
  maintenanceMessageSeen = false;
  // The counter arms the hook, so otherNode and the flag are set before it.
  pollsUntilMaintenanceDone = 5;
  PcIdleAddHook(OtherNodeMaintenance);
  const Visit visit = RunLocalVisit(GameLines("10", "2"));
  // Disarms the hook even if the message never appeared, because otherNode points to a local
  // object that is gone once this test returns.
  pollsUntilMaintenanceDone = -1;
  EXPECT_EQ(visit.exitCode, 0);
  EXPECT_TRUE(maintenanceMessageSeen);
  EXPECT_TRUE(visit.reachedMenu);
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
}

}  // namespace
