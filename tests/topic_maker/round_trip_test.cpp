// A topic made with the topic maker is listed and played by the door game.
#include <gtest/gtest.h>

#include <string>

#include "files/record_file.h"
#include "game/data_files.h"
#include "game/records.h"
#include "tests/support/caller_screen.h"
#include "tests/support/door_files.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"
#include "tests/topic_maker/editor_script.h"

namespace {

constexpr int kToday = 16;  // the fake clock's date

TEST(RoundTrip, ATopicMadeByTheTopicMakerIsListedAndPlayedByTheGame) {
  ScratchDir dir;
  {
    // Ten true-or-false questions, all true, so the draw order does not matter;
    // then a second topic of one fill-in question.
    EditorScript edit;
    edit.Keys("1Made Here\r10\r");
    // Four Enters end the four text lines, the last two left empty; the answer t takes no Enter,
    // so the next question's kind key follows at once.
    for (int q = 1; q <= 10; ++q) edit.Keys("2Made question " + std::to_string(q) + "\rsecond line\r\r\rt");
    edit.Keys("1Second Topic\r1\r3Capital of France?\r\r\r\rparis\r");
    edit.Keys("5");
    ASSERT_EQ(edit.Run(), 0);
  }
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  WriteFile("door.sys", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
  Scenario run;
  std::string listed, question;
  // A check runs when the script reaches it, after the awaited text has come, and rebuilds the
  // screen from the bytes sent to the caller up to then.
  run.Args({"QUIZALMA.CFG"}).RemoteCaller().WaitFor("Quit to BBS").CallerKeys("1").WaitFor("Trivia Topics")
      .Check([&] {
        CallerScreen caller;
        caller.Feed(run.CallerBytes());
        // Words instead of a bool: an empty string at the end means the check was never reached,
        // "missing" that it ran and failed.
        listed = caller.Shows("Made Here") && caller.Shows("Second Topic") ? "both" : "missing";
      })
      .CallerKeys("\r")
      .WaitFor("Made question")
      .Check([&] {
        CallerScreen caller;
        caller.Feed(run.CallerBytes());
        question = caller.Shows("second line") ? "shown" : "missing";
      });
  // One key for each of the ten questions; a different count above would leave keys over or the
  // game waiting.
  for (int q = 1; q <= 10; ++q) run.CallerKeys("t");
  run.WaitFor("Play An Extra Day?").CallerKeys("n").WaitFor("View Scores?").CallerKeys("n");
  EXPECT_EQ(run.Run(), 0) << run.StoppedAt();
  // An exit code of 0 alone would also pass if the game ended early with keys unplayed.
  EXPECT_TRUE(run.ScriptUsedUp()) << run.StoppedAt();
  EXPECT_EQ(listed, "both");
  EXPECT_EQ(question, "shown");
  // Asserted, since record 0 is read next and must exist.
  ASSERT_EQ(RecordCount(kPlayerFileName, kPlayerRecordSize), 1);
  PlayerRecord player;
  ReadRecord(kPlayerFileName, kPlayerRecordSize, 0, player.bytes);
  EXPECT_EQ(DayAnswered(player, kToday), 10);
  EXPECT_EQ(DayRight(player, kToday), 10);
}

}  // namespace
