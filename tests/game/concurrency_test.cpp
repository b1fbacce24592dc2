// Several nodes (processes) working on the same data files at the same time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/data_files.h"
#include "game/rollover.h"
#include "game/state.h"
#include "pc/program.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr int kNodes = 8, kRounds = 25;

std::string Name(const char* prefix, int a, int b = -1) {
  std::string name = prefix + std::to_string(a);
  if (b >= 0) name += "-" + std::to_string(b);
  return name;
}

void StoreAs(const std::string& name, bool isNew, int index, int16_t right) {
  Game.PlayerName = name;
  Game.NewPlayer = isNew;
  Game.PlayerIndex = int16_t(index);
  InitNewPlayerRecord(Game.CurrentPlayer, name, 16);
  SetMonthRight(Game.CurrentPlayer, right);
  StorePlayer();
}

void CountOneUpdate(ChampionsRecord& champions) {
  SetRecordNet(champions, int16_t(RecordNet(champions) + 1));
}

// One node's work: its own new players (each saved twice, as a visit does),
// one new player that every node stores, its known player, and an update of
// the champions record, round after round.
void NodeWork(int node) {
  for (int round = 0; round < kRounds; ++round) {
    StoreAs(Name("N", node, round), true, 0, 1);
    StoreAs(Name("N", node, round), true, 0, 2);
    StoreAs(Name("S", round), true, 0, 1);
    StoreAs(Name("K", node), false, node, int16_t(round + 1));
    UpdateChampions(CountOneUpdate);
  }
}

// Starts the nodes together (each waits until the pipe is closed) and
// returns their exit statuses.
std::vector<int> RunNodes(void (*work)(int)) {
  int gate[2];
  EXPECT_EQ(pipe(gate), 0);
  std::vector<pid_t> children;
  for (int node = 0; node < kNodes; ++node) {
    pid_t pid = fork();
    if (pid == 0) {
      close(gate[1]);
      char byte;
      (void)!read(gate[0], &byte, 1);
      int code = 0;
      try {
        work(node);
      } catch (const PcProgramEnded& ended) {
        code = 100 + ended.exitCode;
      } catch (...) {
        code = 99;
      }
      _exit(code);
    }
    children.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);
  std::vector<int> statuses;
  for (pid_t pid : children) {
    int status = -1;
    waitpid(pid, &status, 0);
    statuses.push_back(status);
  }
  return statuses;
}

class Nodes : public ::testing::Test {
 protected:
  void SetUp() override { TestDoorLocal(); }
  ScratchDir dir;
};

TEST_F(Nodes, StoringAndChampionUpdatesAtOnceLoseAndDuplicateNothing) {
  PrepareDataFiles();
  for (int node = 0; node < kNodes; ++node) StoreAs(Name("K", node), true, 0, 0);

  for (int status : RunNodes(NodeWork)) EXPECT_EQ(status, 0);

  std::string players = ReadFile("QUIZALMA.DAT");
  ASSERT_EQ(players.size() % kPlayerRecordSize, 0u);
  std::map<std::string, int> seen;
  PlayerRecord r;
  for (size_t at = 0; at < players.size(); at += kPlayerRecordSize) {
    std::memcpy(r.bytes, players.data() + at, kPlayerRecordSize);
    std::string name = PlayerRecordName(r);
    ++seen[name];
    if (name[0] == 'K') {
      EXPECT_EQ(at / kPlayerRecordSize, size_t(std::stoi(name.substr(1)))) << name;
      EXPECT_EQ(MonthRight(r), kRounds) << name;
    }
    if (name[0] == 'N') {
      EXPECT_EQ(MonthRight(r), 2) << name;
    }
  }
  EXPECT_EQ(seen.size(), size_t(kNodes + kNodes * kRounds + kRounds));
  for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
  for (int node = 0; node < kNodes; ++node)
    for (int round = 0; round < kRounds; ++round) EXPECT_EQ(seen.count(Name("N", node, round)), 1u);

  EXPECT_EQ(ReadFile("QUIZALMA.CMP").size(), kChampionsRecordSize);
  ReadChampions();
  EXPECT_EQ(RecordNet(Champions), kNodes * kRounds);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"QUIZALMA.CMP", "QUIZALMA.DAT",
                                                   "QUIZALMA.LOG", "QUIZALMA.RLK"}));
}

void StartNode(int) {
  PrepareDataFiles();
  MonthlyCheck();
}

TEST_F(Nodes, StartingTogetherAtTheTurnOfAMonthMaintainOnce) {
  PrepareDataFiles();
  StoreAs("ANN", true, 0, 18);
  MonthLogRecord log{};
  SetLogMonthName(log, "November");
  SetLogLastDay(log, 30);
  SetLogDayCount(log, 12);
  WriteFile("QUIZALMA.LOG", std::string(reinterpret_cast<const char*>(log.bytes), sizeof log.bytes));

  for (int status : RunNodes(StartNode)) EXPECT_EQ(status, 0);

  ReadChampions();
  EXPECT_EQ(LastMonthName(Champions), "ANN");
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), "");
  std::string stored = ReadFile("QUIZALMA.LOG");
  ASSERT_EQ(stored.size(), sizeof log.bytes);
  std::memcpy(log.bytes, stored.data(), sizeof log.bytes);
  EXPECT_EQ(LogMonthName(log), "December");
  EXPECT_EQ(LogDayCount(log), 12);
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
}

}  // namespace
