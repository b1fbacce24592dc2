/*
 * Runs PrepareDataFiles and then MonthlyCheck against player, champions and log files, and
 * compares what is left behind. The log's month and last day, set against a fake clock at 16
 * December, decide the path: another month brings the maintenance, another day only a count, the
 * same day nothing. Inode numbers tell a replaced file from one left in place. The last test plays
 * a second node from an idle hook, so that node's work happens while MonthlyCheck waits.
 */
#include "game/rollover.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "door/console.h"
#include "game/data_files.h"
#include "game/number_text.h"
#include "game/state.h"
#include "pc/idle.h"
#include "tests/game/player_files.h"
#include "tests/support/door_fixture.h"
#include "tests/support/live_maintenance.h"
#include "tests/support/scratch_dir.h"

namespace {

// A player of the month: name, percent, right and wrong.
PlayerSpec P(const char* name, double percent, int16_t right, int16_t wrong) {
  return {name, 3, 1, right, wrong, percent};
}

// Day 4 gets a champion so that the reset to Nobody Yet has something to clear. The record's score
// is not stored here as a number: it follows from percent times net, as in 60.0 x 10 = 600.
void WriteChampionsWithRecord(const char* name, double percent, int16_t net) {
  ChampionsRecord c;
  InitChampionsRecord(c);
  SetChampionName(c, 4, "SOMEONE");
  SetChampionPercent(c, 4, 90.0);
  SetChampionScoreText(c, 4, "90.00%");
  SetRecordName(c, name);
  SetRecordPercent(c, percent);
  SetRecordScoreText(c, PercentText(percent));
  SetRecordNet(c, net);
  WriteChampionsFile(c);
}

ino_t Inode(const char* name) {
  struct stat st {};
  EXPECT_EQ(stat(name, &st), 0) << name;
  return st.st_ino;
}

class Rollover : public ::testing::Test {
 protected:
  void SetUp() override { TestDoorLocal(); }  // the fake clock: Wednesday 2026-12-16
  // The files exist, so start-up has created none of them.
  void Start() {
    // ASSERT leaves only this helper, not the calling test, and needs it to return void.
    ASSERT_FALSE(PrepareDataFiles());
    MonthlyCheck();
  }
  ScratchDir dir;
};

// The record fields are what stands in the champions file before the start; the lastMonth and
// newRecord fields are what must stand there after it.
struct MaintenanceCase {
  const char* description;
  std::vector<PlayerSpec> players;
  const char* recordName;
  double recordPercent;
  int16_t recordNet;
  const char* lastMonthName;
  const char* lastMonthText;
  double lastMonthPercent;
  const char* newRecordName;
  const char* newRecordText;
  int16_t newRecordNet;
};

TEST_F(Rollover, NewMonthNamesTheWinnerKeepsTheRecordAndStartsAfresh) {
  const PlayerSpec a = P("ANN", 75.0, 18, 6);     // 75.0% x 12 = 900
  const PlayerSpec b = P("BOB", 60.0, 12, 8);     // 60.0% x 4 = 240
  const PlayerSpec c = P("CY", 100.0, 5, 0);      // 100.0% x 5 = 500
  const PlayerSpec q = P("QUINN", 62.5, 20, 12);  // 62.5% x 8 = 500
  const PlayerSpec w = P("WES", 100.0, 7, 0);     // 700
  const PlayerSpec z = P("ZED", 50.0, 4, 4);      // net 0 scores 0
  // The month's winner and the standing record are judged apart: WES wins with 700 yet leaves
  // ANN's 75.0 x 12 = 900, and ZED wins with 0, which does not exceed the empty record's 0. A tie
  // needs equal products, not equal percents: 62.5 x 8 and 100.0 x 5 are both 500.
  const MaintenanceCase cases[] = {
      {"winner ranked over file order", {b, c, a}, "Nobody", 0.0, 0,
       "ANN", "75.00%", 75.0, "ANN", "75.00%", 12},
      {"equal scores tie; the first sorted gives the score", {q, c}, "Nobody", 0.0, 0,
       "Player's Tied", "62.50%", 62.5, "QUINN", "62.50%", 8},
      {"900 replaces a record of 600", {b, a}, "OLD", 60.0, 10,
       "ANN", "75.00%", 75.0, "ANN", "75.00%", 12},
      {"700 keeps a record of 900", {w, b}, "ANN", 75.0, 12,
       "WES", "100.00%", 100.0, "ANN", "75.00%", 12},
      {"no players", {}, "ANN", 75.0, 12, "Nobody", "00.00%", 0.0, "ANN", "75.00%", 12},
      {"one player wins alone", {c}, "Nobody", 0.0, 0, "CY", "100.00%", 100.0, "CY", "100.00%", 5},
      {"a score of 0 is no record", {z}, "Nobody", 0.0, 0, "ZED", "50.00%", 50.0, "Nobody", "00.00%", 0},
  };
  // The cases share one directory, so each writes all three files anew; the November log makes the
  // maintenance due again after the previous case left December.
  for (const auto& t : cases) {
    SCOPED_TRACE(t.description);
    WritePlayerFile(t.players);
    WriteChampionsWithRecord(t.recordName, t.recordPercent, t.recordNet);
    WriteMonthLogFile("November", 30, 12);
    DoorClearScreen();
    Start();

    ChampionsRecord champions = StoredChampions();
    EXPECT_EQ(LastMonthName(champions), t.lastMonthName);
    EXPECT_EQ(LastMonthScoreText(champions), t.lastMonthText);
    EXPECT_EQ(LastMonthPercent(champions), t.lastMonthPercent);
    EXPECT_EQ(RecordName(champions), t.newRecordName);
    EXPECT_EQ(RecordScoreText(champions), t.newRecordText);
    EXPECT_EQ(RecordNet(champions), t.newRecordNet);
    for (int day = 1; day <= 31; ++day) {
      EXPECT_EQ(ChampionName(champions, day), "Nobody Yet") << day;
      EXPECT_EQ(ChampionPercent(champions, day), 0.0) << day;
      EXPECT_EQ(ChampionScoreText(champions, day), "00.00%") << day;
    }
    EXPECT_EQ(ReadFile("QUIZALMA.DAT"), "");
    MonthLogRecord log = StoredLog();
    EXPECT_EQ(LogMonthName(log), "December");
    EXPECT_EQ(LogLastDay(log), 16);
    // The month change keeps the count of 12 and does not add the new day.
    EXPECT_EQ(LogDayCount(log), 12);
    EXPECT_FALSE(HostFileExists("QUIZALMA"));
    EXPECT_EQ(LocalFind(11, "           Performed..."), 24);
    EXPECT_EQ(LocalFind(10, "   Monthly Maintenence Is Being"), 24);
  }
}

TEST_F(Rollover, MonthNamesAreComparedExactly) {
  WritePlayerFile({P("ANN", 75.0, 18, 6)});
  WriteChampionsWithRecord("Nobody", 0.0, 0);
  // The last day is already today's 16, so the small d alone makes the maintenance due.
  WriteMonthLogFile("december", 16, 2);
  Start();
  EXPECT_EQ(LogMonthName(StoredLog()), "December");
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), "");
}

TEST_F(Rollover, MaintenanceReplacesEachRewrittenFileWhole) {
  WritePlayerFile({P("ANN", 75.0, 18, 6)});
  WriteChampionsWithRecord("Nobody", 0.0, 0);
  WriteMonthLogFile("November", 30, 2);
  const char* files[] = {"QUIZALMA.DAT", "QUIZALMA.CMP", "QUIZALMA.LOG"};
  ino_t before[3];
  for (int i = 0; i < 3; ++i) before[i] = Inode(files[i]);
  Start();
  for (int i = 0; i < 3; ++i) EXPECT_NE(Inode(files[i]), before[i]) << files[i];
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"QUIZALMA.CMP", "QUIZALMA.DAT",
                                                   "QUIZALMA.LOG", "QUIZALMA.RLK"}));
}

TEST_F(Rollover, NewDayOfTheMonthIsCountedAndNothingElseChanges) {
  WritePlayerFile({P("ANN", 75.0, 18, 6)});
  WriteChampionsWithRecord("Nobody", 0.0, 0);
  WriteMonthLogFile("December", 15, 3);
  std::string players = ReadFile("QUIZALMA.DAT"), champions = ReadFile("QUIZALMA.CMP");
  Start();
  MonthLogRecord log = StoredLog();
  EXPECT_EQ(LogMonthName(log), "December");
  EXPECT_EQ(LogLastDay(log), 16);
  EXPECT_EQ(LogDayCount(log), 4);
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), players);
  EXPECT_EQ(ReadFile("QUIZALMA.CMP"), champions);
  EXPECT_EQ(LocalRow(11), "");  // no maintenance screen
}

TEST_F(Rollover, SecondStartOnTheSameDayWritesNothing) {
  WritePlayerFile({});
  WriteChampionsWithRecord("Nobody", 0.0, 0);
  WriteMonthLogFile("December", 16, 3);
  ino_t log = Inode("QUIZALMA.LOG"), champions = Inode("QUIZALMA.CMP"),
        players = Inode("QUIZALMA.DAT");
  Start();
  EXPECT_EQ(Inode("QUIZALMA.LOG"), log);
  EXPECT_EQ(Inode("QUIZALMA.CMP"), champions);
  EXPECT_EQ(Inode("QUIZALMA.DAT"), players);
  EXPECT_EQ(LogDayCount(StoredLog()), 3);
}

TEST_F(Rollover, FreshMonthLogNeedsNoCheck) {
  // No files exist yet, so the preparation creates them and returns true; the log it writes must
  // already stand at today, or MonthlyCheck would replace it.
  ASSERT_TRUE(PrepareDataFiles());
  ino_t log = Inode("QUIZALMA.LOG");
  MonthlyCheck();
  EXPECT_EQ(Inode("QUIZALMA.LOG"), log);
}

// Another node holds the maintenance lock file and finishes the month change
// after a few polls.
int pollsUntilDone = -1;
// Points at the test's local object, so it may be used only while the countdown is running.
LiveMaintenance* otherNode = nullptr;
void OtherNodeFinishes() {
  // From 5, four calls count down to 1 and return, and the fifth reaches 0 and goes on. The reset
  // to -1 then makes later calls do nothing.
  if (pollsUntilDone < 0 || --pollsUntilDone > 0) return;
  pollsUntilDone = -1;
  WritePlayerFile({});
  WriteMonthLogFile("December", 16, 9);
  // Ended last, so that the waiting node finds the finished December files.
  otherNode->End();
}

TEST_F(Rollover, NodeThatFindsTheMaintenanceLockWaitsAndDoesNotMaintainAgain) {
  WritePlayerFile({P("ANN", 75.0, 18, 6)});
  WriteChampionsWithRecord("Nobody", 0.0, 0);
  WriteMonthLogFile("November", 30, 8);
  PrepareDataFiles();
  LiveMaintenance other;
  otherNode = &other;
  std::string champions = ReadFile("QUIZALMA.CMP");
  PcIdleAddHook(OtherNodeFinishes);
  pollsUntilDone = 5;
  MonthlyCheck();
  EXPECT_EQ(pollsUntilDone, -1);
  EXPECT_EQ(LocalFind(11, "    Performed On Another Node."), 24);
  // Maintenance by this node would have entered ANN as last month's winner.
  EXPECT_EQ(ReadFile("QUIZALMA.CMP"), champions);
  // 9 is the other node's count: 8 would be the old log, 10 a day counted twice.
  EXPECT_EQ(LogDayCount(StoredLog()), 9);
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
}

}  // namespace
