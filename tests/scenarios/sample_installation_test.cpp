// The sample installation in data/ runs as shipped: a local logon, the
// menu, the instructions and the way back to the board.
#include <gtest/gtest.h>

#include <filesystem>

#include "door/session.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(SampleInstallation, LocalLogonReachesTheMenuHelpAndTheWayBack) {
  ScratchDir dir;
  for (const char* name : {"QUIZALMA.CFG", "QUIZALMA.HLP"})
    std::filesystem::copy_file(std::filesystem::path(QUIZ_SOURCE_DIR) / "data" / name, name);
  Scenario run;
  run.Args({"QUIZALMA.CFG"})
      .WaitFor("Please enter your name")
      .Keys("\r")
      .WaitFor("M A I N  M E N U")
      .Keys("4")
      .WaitFor("HOW TO PLAY")
      .Keys("Y")
      .WaitFor("SCORING")
      .Keys("N")
      .WaitFor("M A I N  M E N U")
      .Keys("5");
  EXPECT_EQ(run.Run(), 0) << run.StoppedAt();
  EXPECT_TRUE(run.ScriptUsedUp()) << run.StoppedAt();
  EXPECT_EQ(LocalFind(3, "Returning To The Almanac Point BBS..."), 1);
  EXPECT_TRUE(DoorSession.LocalMode);
  EXPECT_TRUE(DoorSession.StatusLineOn);
  EXPECT_EQ(DoorSession.UserFirstName.str(), "SAMPLE");
}

}  // namespace
