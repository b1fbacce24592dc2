// The door game started with the file the setup program wrote.
#include <gtest/gtest.h>

#include <string>

#include "door/session.h"
#include "tests/setup/setup_run.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

bool LocalScreenHas(const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (LocalFind(row, text)) return true;
  return false;
}

TEST(RoundTrip, TheDoorStartsWithTheWrittenFileAndNamesItsBoardOnTheExitScreen) {
  ScratchDir dir;
  {
    // The setup run is destroyed with this block before the door's scenario is built; what passes
    // between them is the file in the scratch directory.
    SetupRun setup;
    setup.Keys(FormKeys(SampleAnswers())).Keys("y");
    ASSERT_EQ(setup.Run(), 0);
  }
  Scenario run;
  // Keys follow the text they answer: the name after the logon prompt, and 5 once the menu offers
  // to quit.
  run.Args({"QUIZALMA.CFG", "/L"})
      .WaitFor("Local Logon")
      .Keys("mary smith\r")
      .WaitFor("Quit to BBS")
      .Keys("5");
  EXPECT_EQ(run.Run(), 0) << run.StoppedAt();
  EXPECT_TRUE(run.ScriptUsedUp());
  EXPECT_TRUE(LocalScreenHas("Returning To Midnight Harbor BBS..."));
  // The door's own settings came from the keyword lines.
  EXPECT_EQ(DoorSession.SysopFirstName.str(), "Mary");
  // From the line MAXTIME 45; the next two values come from STATFORE 15 and STATBACK 1, and the
  // last from MONO.
  EXPECT_EQ(DoorSession.MaxMinutes, 45);
  EXPECT_EQ(DoorSession.StatusForeground, 15);
  EXPECT_EQ(DoorSession.StatusBackground, 1);
  EXPECT_FALSE(DoorSession.ColorDisplay);
}

}  // namespace
