// Whole start-ups of the door game in-process, local and over the in-memory
// line, up to the menu and out again.
#include <gtest/gtest.h>

#include <string>

#include "door/session.h"
#include "door/start.h"
#include "game/state.h"
#include "tests/support/caller_screen.h"
#include "tests/support/door_files.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

// Searches the 25 rows of the local screen, taking a nonzero LocalFind as a hit.
bool LocalScreenHas(const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (LocalFind(row, text)) return true;
  return false;
}

TEST(StartScenario, LocalLogonReachesTheMenuAndLeaves) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE LOCAL"}));
  Scenario run;
  // Set while the script runs, because later screens replace these. Both start false, so a step
  // that is never reached fails the test too.
  bool logonPrompt = false, menuWithStatusLine = false;
  run.Args({"QUIZALMA.CFG"})
      .WaitFor("Local Logon")
      .Check([&] { logonPrompt = LocalScreenHas("Please enter your name below (or leave blank for Sam Sysop):"); })
      .Keys("mary smith\r")
      .WaitFor("Quit to BBS")
      .Check([&] { menuWithStatusLine = LocalFind(25, "MARY SMITH") == 1; })
      .Keys("5");
  EXPECT_EQ(run.Run(), 0) << run.StoppedAt();
  EXPECT_TRUE(run.ScriptUsedUp());
  EXPECT_TRUE(logonPrompt);
  EXPECT_TRUE(menuWithStatusLine);
  // Typed in lower case at the prompt, kept in capitals.
  EXPECT_EQ(Game.PlayerName, "MARY SMITH");
  EXPECT_TRUE(LocalScreenHas("Returning To Test Point BBS..."));
  // No RemoteCaller in this script, so nothing may go out on the line.
  EXPECT_TRUE(run.CallerBytes().empty());
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
}

// Leaves a script that has a DOORSYS caller on the line but no steps yet; each test appends its
// own and then calls Run.
class RemoteStart : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
    WriteFile("door.sys", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
    run_.Args({"QUIZALMA.CFG"}).RemoteCaller();
  }
  // Declared before run_, so the directory exists before the scenario is built and is destroyed
  // after it.
  ScratchDir dir_;
  Scenario run_;
};

TEST_F(RemoteStart, TheCallerSeesWhatTheSysopSees) {
  std::string atMenu;
  run_.WaitFor("Quit to BBS")
      .Check([&] {
        // A new screen is fed everything sent since the start, because what it shows depends on
        // all the bytes before.
        CallerScreen caller;
        caller.Feed(run_.CallerBytes());
        atMenu = CompareWithLocal(caller);
        // Two screens that both lack the menu would compare as equal, so its presence is checked
        // separately.
        if (!caller.Shows("Quit to BBS")) atMenu += "(no menu on the caller's screen)";
      })
      .CallerKeys("5");
  EXPECT_EQ(run_.Run(), 0) << run_.StoppedAt();
  EXPECT_TRUE(run_.ScriptUsedUp());
  EXPECT_EQ(atMenu, "");
  CallerScreen caller;
  caller.Feed(run_.CallerBytes());
  EXPECT_EQ(CompareWithLocal(caller), "");
  EXPECT_EQ(caller.Row(3), "Returning To Test Point BBS...");
  EXPECT_EQ(Game.PlayerName, "MARY SMITH");
}

// A caller who knows the menu types its key before the menu is there.
TEST_F(RemoteStart, AKeyTypedWhileTheDoorStartsIsItsFirstKey) {
  // The script never waits for the menu: the 5 is sent during start-up and must be held until the
  // menu reads it, with the CR LF after it doing no harm.
  run_.WaitFor("Checking for RIP").CallerKeys("5\r\n");
  EXPECT_EQ(run_.Run(), 0) << run_.StoppedAt();
  EXPECT_TRUE(run_.ScriptUsedUp());
  CallerScreen caller;
  caller.Feed(run_.CallerBytes());
  EXPECT_EQ(caller.Row(3), "Returning To Test Point BBS...");
}

TEST_F(RemoteStart, HangingUpAtTheMenuEndsTheDoorCleanly) {
  run_.WaitFor("Quit to BBS").CallerHangsUp();
  EXPECT_EQ(run_.Run(), 0) << run_.StoppedAt();
  EXPECT_TRUE(run_.ScriptUsedUp());
  EXPECT_TRUE(LocalScreenHas("Carrier Dropped, returning to BBS."));
  // A dropped call must still clean up: the lock file is gone and the port is closed, as after a
  // normal exit.
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
  EXPECT_FALSE(DoorPortOpen());
}

}  // namespace
