// A caller whose board hands the door a name full of terminal controls plays
// and leaves; the player file keeps the name without them, and the next
// caller's score card, daily champions and bulletins show it as plain text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "files/record_file.h"
#include "game/data_files.h"
#include "game/records.h"
#include "tests/support/caller_screen.h"
#include "tests/support/door_fixture.h"
#include "tests/support/door_files.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

bool HoldsControls(const std::string& text) {
  for (char c : text)
    if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// What a caller's terminal shows after every byte sent so far: no window
// title, no bell, the local screen's rows as they stand.
void ExpectShownAsOnTheLocalScreen(const std::string& sent) {
  CallerScreen caller;
  caller.Feed(sent);
  EXPECT_EQ(caller.Title(), "");
  EXPECT_EQ(caller.Bells(), 0);
  EXPECT_EQ(CompareWithLocal(caller), "");
}

TEST(HostileName, IsStoredAndShownToTheNextCallerWithoutItsControls) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", CrLfLines({"10", "0", "QUIZANSI.BBS", "QUIZASCI.BBS", "SYSOPFIRST Sam",
                                       "SYSOPLAST Sysop", "Test Point BBS", "BBSTYPE DOORSYS"}));
  WriteSameAnswerTopics(10, 1, 1);

  // The first caller answers every question of his day, so that he is the
  // day's champion, and leaves.
  WriteFile("door.sys", DoorSysFile({.firstName = "\x1b]0;PWNED\x07X", .lastName = "\x1b[5m"}));
  Scenario first;
  first.Args({"QUIZALMA.CFG"}).RemoteCaller().WaitFor("Quit to BBS").CallerKeys("1");
  first.WaitFor("Trivia Topics").CallerKeys("\r").WaitFor("True Or False").CallerKeys("tttttttttt");
  first.WaitFor("View Scores?").CallerKeys("n");
  EXPECT_EQ(first.Run(), 0) << first.StoppedAt();
  EXPECT_TRUE(first.ScriptUsedUp()) << first.StoppedAt();

  const std::string stored = " ]0;PWNED X  [5M";
  ASSERT_EQ(RecordCount(kPlayerFileName, kPlayerRecordSize), 1);
  PlayerRecord player;
  ReadRecord(kPlayerFileName, kPlayerRecordSize, 0, player.bytes);
  EXPECT_EQ(PlayerRecordName(player), stored);
  ChampionsRecord champions;
  ReadRecord(kChampionsFileName, kChampionsRecordSize, 0, champions.bytes);
  EXPECT_EQ(ChampionName(champions, 16), stored);

  // The next caller looks at the score card and the daily champions, then
  // quits from a question, which writes the bulletins.
  WriteFile("door.sys", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
  Scenario next;
  std::string cardRow, dailyRow;
  next.Args({"QUIZALMA.CFG"}).RemoteCaller().WaitFor("Quit to BBS").CallerKeys("2");
  next.WaitFor("Press Any Key").Check([&] {
    ExpectShownAsOnTheLocalScreen(next.CallerBytes());
    cardRow = LocalRowFull(6);
  });
  next.CallerKeys("x").WaitFor("Quit to BBS").CallerKeys("3").WaitFor("Daily Champs");
  next.Check([&] {
    ExpectShownAsOnTheLocalScreen(next.CallerBytes());
    dailyRow = LocalRowFull(13);
  });
  next.CallerKeys("x").WaitFor("Quit to BBS").CallerKeys("1").WaitFor("Trivia Topics");
  next.CallerKeys("\r").WaitFor("True Or False").CallerKeys("q").WaitFor("Quit Game?");
  next.CallerKeys("y").WaitFor("View Scores?").CallerKeys("n");
  EXPECT_EQ(next.Run(), 0) << next.StoppedAt();
  EXPECT_TRUE(next.ScriptUsedUp()) << next.StoppedAt();
  EXPECT_EQ(cardRow.substr(8, stored.size()), stored);
  EXPECT_EQ(dailyRow.substr(46, stored.size()), stored);  // the 16th
  CallerScreen finalScreen;
  finalScreen.Feed(next.CallerBytes());
  EXPECT_EQ(finalScreen.Title(), "");

  for (const char* bulletin : {"QUIZANSI.BBS", "QUIZASCI.BBS"}) {
    const std::string bytes = ReadFile(bulletin);
    EXPECT_NE(bytes.find(stored), std::string::npos) << bulletin;
    EXPECT_EQ(bytes.find("\x1b]"), std::string::npos) << bulletin;
    EXPECT_EQ(bytes.find('\x07'), std::string::npos) << bulletin;
  }
  std::string plain = ReadFile("QUIZASCI.BBS");
  std::erase_if(plain, [](char c) { return c == '\r' || c == '\n'; });
  EXPECT_FALSE(HoldsControls(plain));
}

// A board on a UTF-8 line writes the name in UTF-8: it is kept as the code
// page 437 text it reads as, one byte a letter, and shown so on both sides.
TEST(HostileName, AUtf8NameOnAUtf8LineIsStoredInCodePage437) {
  ScratchDir dir;
  setenv("QUIZALMA_CHARSET", "utf8", 1);
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  WriteFile("door.sys", DoorSysFile({.firstName = "Zo\xC3\xAB", .lastName = "M\xC3\xBCller"}));
  WriteSameAnswerTopics(10, 1, 1);
  Scenario run;
  std::string difference = "not checked";
  run.Args({"QUIZALMA.CFG"}).RemoteCaller().WaitFor("Quit to BBS").CallerKeys("1");
  run.WaitFor("Trivia Topics").CallerKeys("\r").WaitFor("True Or False").Check([&] {
    CallerScreen caller;
    caller.FeedUtf8(run.CallerBytes());
    difference = CompareWithLocal(caller);
    EXPECT_EQ(caller.RowFull(5).substr(9, 10), "ZO\x89 M\x81LLER");
  });
  run.CallerKeys("q").WaitFor("Quit Game?").CallerKeys("y").WaitFor("View Scores?").CallerKeys("n");
  EXPECT_EQ(run.Run(), 0) << run.StoppedAt();
  unsetenv("QUIZALMA_CHARSET");
  EXPECT_TRUE(run.ScriptUsedUp()) << run.StoppedAt();
  EXPECT_EQ(difference, "");
  ASSERT_EQ(RecordCount(kPlayerFileName, kPlayerRecordSize), 1);
  PlayerRecord player;
  ReadRecord(kPlayerFileName, kPlayerRecordSize, 0, player.bytes);
  EXPECT_EQ(PlayerRecordName(player), "ZO\x89 M\x81LLER");
  EXPECT_NE(run.CallerBytes().find("ZO\xC3\xAB M\xC3\xBCLLER"), std::string::npos);
}

}  // namespace
