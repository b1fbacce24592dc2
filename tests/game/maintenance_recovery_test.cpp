// A node that ended in the middle of the month's maintenance: the files it
// left are finished or undone by the next node, its lock file is recovered,
// and a node waiting for a live maintenance still ends with its call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/session.h"
#include "game/data_files.h"
#include "game/month_change_files.h"
#include "game/rollover.h"
#include "pc/idle.h"
#include "tests/doubles/memory_line.h"
#include "tests/game/player_files.h"
#include "tests/support/child_work.h"
#include "tests/support/door_fixture.h"
#include "tests/support/live_maintenance.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::vector<std::string> kDataFilesOnly = {"QUIZALMA.CMP", "QUIZALMA.DAT", "QUIZALMA.LOG",
                                                 "QUIZALMA.RLK"};

// November's files: ANN wins the month (score 900) over BOB (160).
void WriteNovember() {
  WritePlayerFile({{"ANN", 30, 3, 18, 6, 75.0}, {"BOB", 29, 2, 8, 4, 40.0}});
  ChampionsRecord champions;
  InitChampionsRecord(champions);
  SetLastMonthName(champions, "CAROL");
  WriteChampionsFile(champions);
  WriteMonthLogFile("November", 30, 8);
}

// What the maintenance of December 16th writes, as its new files.
void WriteNewFiles(bool champions, bool players, bool log) {
  ChampionsRecord next;
  InitChampionsRecord(next);
  SetLastMonthName(next, "ANN");
  SetLastMonthScoreText(next, "75.00%");
  if (champions) WriteFile("QUIZALMA.CMP.NEW", RecordBytes(next));
  if (players) WriteFile("QUIZALMA.DAT.NEW", "");
  MonthLogRecord december{};
  SetLogMonthName(december, "December");
  SetLogLastDay(december, 16);
  SetLogDayCount(december, 8);
  if (log) WriteFile("QUIZALMA.LOG.NEW", RecordBytes(december));
}

void Rename(const char* name) { std::rename((std::string(name) + ".NEW").c_str(), name); }

struct Interruption {
  const char* when;
  void (*leave)();
};

const Interruption kInterruptions[] = {
    {"WhileWritingTheNewFiles",
     [] {
       WriteNewFiles(true, true, false);
       WriteFile("QUIZALMA.LOG.NEW", std::string(100, 'x'));  // cut
     }},
    {"AfterTheCommitMarker",
     [] {
       WriteNewFiles(true, true, true);
       WriteFile(kMonthCommitFileName, "");
     }},
    {"BetweenTheRenames",
     [] {
       WriteNewFiles(true, true, true);
       WriteFile(kMonthCommitFileName, "");
       Rename("QUIZALMA.CMP");
       Rename("QUIZALMA.DAT");
     }},
    {"BeforeTheMarkerIsRemoved",
     [] {
       WriteNewFiles(true, true, true);
       WriteFile(kMonthCommitFileName, "");
       Rename("QUIZALMA.CMP");
       Rename("QUIZALMA.DAT");
       Rename("QUIZALMA.LOG");
     }},
};

class InterruptedMaintenance : public ::testing::TestWithParam<Interruption> {
 protected:
  void SetUp() override {
    TestDoorLocal();
    WriteNovember();
    GetParam().leave();
  }
  void ExpectDecemberWithAnnAsLastMonthsWinner() {
    EXPECT_EQ(LastMonthName(StoredChampions()), "ANN");
    EXPECT_EQ(LastMonthScoreText(StoredChampions()), "75.00%");
    EXPECT_TRUE(StoredPlayers().empty());
    EXPECT_EQ(LogMonthName(StoredLog()), "December");
    EXPECT_EQ(LogDayCount(StoredLog()), 8);
    EXPECT_EQ(dir.Names(), kDataFilesOnly);
  }
  ScratchDir dir;
};

// The next node finishes the month change or runs it again: either way last
// month's winner is named from last month's players, exactly once.
TEST_P(InterruptedMaintenance, TheNextStartEndsWithTheNewMonthAndTheRightWinner) {
  PrepareDataFiles();
  MonthlyCheck();
  ExpectDecemberWithAnnAsLastMonthsWinner();
}

// The dead node's lock file is still there: the next node sees that no node
// holds the data files, recovers and says so, instead of waiting for ever.
TEST_P(InterruptedMaintenance, ADeadNodesLockFileIsRecoveredAndReported) {
  WriteFile("QUIZALMA", "");
  const int code = RunInChild([] {
    WaitForMaintenanceElsewhere();
    bool reported = false;
    for (int row = 1; row <= 25; ++row)
      reported = reported || LocalRow(row).find("A node ended during the monthly maintenance") != std::string::npos;
    PrepareDataFiles();
    MonthlyCheck();
    return reported ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  ExpectDecemberWithAnnAsLastMonthsWinner();
}

INSTANTIATE_TEST_SUITE_P(Each, InterruptedMaintenance, ::testing::ValuesIn(kInterruptions),
                         [](const auto& info) { return std::string(info.param.when); });

// A maintenance on another node that does not end: the waiting node still
// ends its call when the caller hangs up, and when the time is up.
bool waitShown = false;
void HangUpOnceWaiting() {
  if (LocalFind(11, "Performed On Another Node.") > 0) waitShown = true;
  if (waitShown) LineMemoryHangUp(1);
}

TEST(WaitForMaintenance, EndsWhenTheCallerHangsUp) {
  ScratchDir dir;
  TestDoorRemote();
  LiveMaintenance other;
  const int code = RunInChild([] {
    PcIdleAddHook(HangUpOnceWaiting);
    WaitForMaintenanceElsewhere();
    return 1;
  });
  EXPECT_EQ(code, 100);
  EXPECT_TRUE(other.Running());
}

TEST(WaitForMaintenance, EndsWhenTheTimeIsUp) {
  ScratchDir dir;
  TestDoorLocal();
  DoorSession.MinutesAllowed = 2;
  LiveMaintenance other;
  const int code = RunInChild([] {
    WaitForMaintenanceElsewhere();
    return 1;
  });
  EXPECT_EQ(code, 100);
}

}  // namespace
