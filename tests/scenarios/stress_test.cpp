// Fifty nodes play whole days on the same files at once, on two days in a
// row: afterwards every player has exactly one record with both days in it,
// and each day's champion is the one player who did best that day.
// QUIZ_STRESS_NODES sets the number of nodes (50 by default).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "game/data_files.h"
#include "game/records.h"
#include "pc/clock.h"
#include "tests/doubles/fake_clock.h"
#include "tests/game/player_files.h"
#include "tests/support/child_work.h"
#include "tests/support/door_files.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

struct Day {
  uint8_t day, weekday;
};
constexpr Day kDays[] = {{16, 3}, {17, 4}};  // Wed and Thu, December 2026

// A day of ten answers over the three topics: 7 right, or 8 for the day's
// best player.
std::vector<std::vector<std::string>> Visits(bool best) {
  return {{"\r", "t", "f", "t", "N"},
          {"2", "\r", "c", best ? "c" : "a", "N"},
          {"22", "\r", "new york\r", "boston\r", "New York\r", "n\r"},
          {"\r", "t", "t"}};
}

std::string NodeDir(int node) { return "node" + std::to_string(node); }
std::string PlayerName(int node) { return "PLAYER N" + std::to_string(node); }
int BestNode(int round, int nodes) { return (7 + 11 * round) % nodes; }

int PlayDay(int node, int round, int nodes) {
  Scenario run;
  ClockTestSet(DosDate{2026, 12, kDays[round].day, kDays[round].weekday}, DosTime{10, 0, 0, 0});
  const std::string path = "/P:" + NodeDir(node);
  run.Args({"QUIZALMA.CFG", path}).RemoteCaller().WaitFor("Quit to BBS").CallerKeys("1");
  for (const std::vector<std::string>& visit : Visits(node == BestNode(round, nodes))) {
    run.WaitFor("Trivia Topics");
    for (const std::string& keys : visit) run.CallerKeys(keys);
  }
  run.WaitFor("Play An Extra Day?").CallerKeys("n").WaitFor("View Scores?").CallerKeys("n");
  const int code = run.Run();
  return code == 0 && run.ScriptUsedUp() ? 0 : 1;
}

// All nodes at once, each in its own process; their exit statuses.
std::vector<int> PlayRound(int round, int nodes) {
  int gate[2];
  EXPECT_EQ(pipe(gate), 0);
  std::vector<pid_t> pids;
  for (int node = 0; node < nodes; ++node)
    pids.push_back(StartBehindGate(gate, [=] { return PlayDay(node, round, nodes); }));
  close(gate[0]);
  close(gate[1]);
  std::vector<int> statuses;
  for (pid_t pid : pids) {
    int status = -1;
    waitpid(pid, &status, 0);
    statuses.push_back(status);
  }
  return statuses;
}

TEST(Stress, FiftyNodesPlayTwoWholeDaysOnTheSameFiles) {
  const char* setting = std::getenv("QUIZ_STRESS_NODES");
  const int nodes = setting ? std::atoi(setting) : 50;
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  WriteSameAnswerTopics(20, 20, 20);  // enough for two days
  for (int node = 0; node < nodes; ++node) {
    mkdir(NodeDir(node).c_str(), 0755);
    WriteFile(NodeDir(node) + "/DOOR.SYS",
              DoorSysFile({.firstName = "Player", .lastName = "N" + std::to_string(node), .node = node + 1}));
  }
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("day " + std::to_string(kDays[round].day));
    for (int status : PlayRound(round, nodes)) EXPECT_EQ(status, 0);
  }

  std::map<std::string, PlayerRecord> players;
  for (const PlayerRecord& r : StoredPlayers())
    EXPECT_TRUE(players.emplace(PlayerRecordName(r), r).second) << "twice: " << PlayerRecordName(r);
  EXPECT_EQ(players.size(), size_t(nodes));
  for (int node = 0; node < nodes; ++node) {
    SCOPED_TRACE(PlayerName(node));
    auto found = players.find(PlayerName(node));
    ASSERT_NE(found, players.end());
    const PlayerRecord& r = found->second;
    int right = 0;
    for (int round = 0; round < 2; ++round) {
      const int day = kDays[round].day;
      const int dayRight = node == BestNode(round, nodes) ? 8 : 7;
      EXPECT_EQ(DayAnswered(r, day), 10);
      EXPECT_EQ(DayRight(r, day), dayRight);
      EXPECT_EQ(DayWrong(r, day), 10 - dayRight);
      right += dayRight;
    }
    EXPECT_EQ(DaysPlayed(r), 2);
    EXPECT_EQ(MonthRight(r), right);
    EXPECT_EQ(MonthWrong(r), 20 - right);
    EXPECT_EQ(LastDayPlayed(r), kDays[1].day);
  }
  const ChampionsRecord champions = StoredChampions();
  for (int round = 0; round < 2; ++round) {
    const int day = kDays[round].day;
    EXPECT_EQ(ChampionName(champions, day), PlayerName(BestNode(round, nodes))) << day;
    EXPECT_EQ(ChampionScoreText(champions, day), "80.00%") << day;
  }
  EXPECT_EQ(ChampionName(champions, 15), "Nobody Yet");
  EXPECT_EQ(LogMonthName(StoredLog()), "December");
  EXPECT_EQ(LogLastDay(StoredLog()), kDays[1].day);
  EXPECT_EQ(LogDayCount(StoredLog()), 2);
}

}  // namespace
