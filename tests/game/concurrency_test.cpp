// Several nodes (processes) working on the same data files at the same time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data_files.h"
#include "game/rollover.h"
#include "game/standings.h"
#include "game/state.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "tests/doubles/program_end.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/game/player_files.h"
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
int NodeWork(int node) {
  for (int round = 0; round < kRounds; ++round) {
    StoreAs(Name("N", node, round), true, 0, 1);
    StoreAs(Name("N", node, round), true, 0, 2);
    StoreAs(Name("S", round), true, 0, 1);
    StoreAs(Name("K", node), false, node, int16_t(round + 1));
    UpdateChampions(CountOneUpdate);
  }
  return 0;
}

// A node in a process of its own, held until Go(); its exit status is 0 when
// work returns 0 and the program did not end.
class NodeProcess {
 public:
  NodeProcess(int (*work)(int), int node) {
    EXPECT_EQ(pipe(gate_), 0);
    pid_ = fork();
    if (pid_ == 0) {
      close(gate_[1]);
      char byte;
      (void)!read(gate_[0], &byte, 1);
      int code = 99;
      try {
        code = work(node);
      } catch (const PcProgramEnded& ended) {
        code = 100 + ended.exitCode;
      } catch (...) {
      }
      _exit(code);
    }
    close(gate_[0]);
  }
  void Go() {
    if (gate_[1] >= 0) close(gate_[1]);
    gate_[1] = -1;
  }
  // True once the node waits for the data files' lock, false when it ends
  // first. The host lists a waiting lock request with "->" before it.
  bool WaitsForTheDataFilesLock() {
    struct stat lockFile {};
    if (stat("QUIZALMA.RLK", &lockFile) != 0) return false;
    const std::string inode = ":" + std::to_string(lockFile.st_ino) + " ";
    for (int poll = 0; poll < 30000; ++poll) {  // gives up after about 30 s
      if (waitpid(pid_, &status_, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      std::ifstream locks("/proc/locks");
      for (std::string line; std::getline(locks, line);)
        if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos)
          return true;
      usleep(1000);
    }
    return false;
  }
  int Finish() {
    Go();
    if (pid_ > 0) waitpid(pid_, &status_, 0);
    pid_ = -1;
    return status_;
  }
  ~NodeProcess() { Finish(); }

 private:
  int gate_[2] = {-1, -1};
  pid_t pid_ = -1;
  int status_ = -1;
};

// Starts the nodes together and returns their exit statuses.
std::vector<int> RunNodes(int (*work)(int)) {
  std::vector<std::unique_ptr<NodeProcess>> nodes;
  for (int node = 0; node < kNodes; ++node) nodes.push_back(std::make_unique<NodeProcess>(work, node));
  for (auto& node : nodes) node->Go();
  std::vector<int> statuses;
  for (auto& node : nodes) statuses.push_back(node->Finish());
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
  ChampionsRecord champions = ReadChampions();
  EXPECT_EQ(RecordNet(champions), kNodes * kRounds);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"QUIZALMA.CMP", "QUIZALMA.DAT",
                                                   "QUIZALMA.LOG", "QUIZALMA.RLK"}));
}

int StartNode(int) {
  PrepareDataFiles();
  MonthlyCheck();
  return 0;
}

TEST_F(Nodes, StartingTogetherAtTheTurnOfAMonthMaintainOnce) {
  PrepareDataFiles();
  StoreAs("ANN", true, 0, 18);
  MonthLogRecord log{};
  SetLogMonthName(log, "November");
  SetLogLastDay(log, 30);
  SetLogDayCount(log, 12);
  WriteFile("QUIZALMA.LOG", RecordBytes(log));

  for (int status : RunNodes(StartNode)) EXPECT_EQ(status, 0);

  ChampionsRecord champions = ReadChampions();
  EXPECT_EQ(LastMonthName(champions), "ANN");
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), "");
  std::string stored = ReadFile("QUIZALMA.LOG");
  ASSERT_EQ(stored.size(), sizeof log.bytes);
  std::memcpy(log.bytes, stored.data(), sizeof log.bytes);
  EXPECT_EQ(LogMonthName(log), "December");
  EXPECT_EQ(LogDayCount(log), 12);
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
}

// A node that starts while another node maintains, after a third node's door
// exit has deleted the maintenance lock file of the first.
int StartAfterTheMaintenanceWait(int) {
  WaitForMaintenanceElsewhere();
  return StartNode(0);
}

TEST_F(Nodes, NodeLetThroughEarlyWaitsForTheMonthChangeToEnd) {
  PrepareDataFiles();
  StoreAs("ANN", true, 0, 18);
  WriteMonthLogFile("November", 30, 12);
  NodeProcess late(StartAfterTheMaintenanceWait, 0);
  {
    DataFilesLock maintaining;
    WriteFile("QUIZALMA", "");
    std::remove("QUIZALMA");
    late.Go();
    ASSERT_TRUE(late.WaitsForTheDataFilesLock());
    ChampionsRecord champions = ReadChampions();
    SetLastMonthName(champions, "ANN");
    ResetDailyChampions(champions);
    WriteChampions(champions);
    EmptyPlayerFile();
    WriteMonthLogFile("December", 16, 12);
    StoreAs("NEWBIE", true, 0, 3);  // the new month's first player
  }
  EXPECT_EQ(late.Finish(), 0);
  // A second month change would have named NEWBIE and emptied the file.
  EXPECT_EQ(LastMonthName(StoredChampions()), "ANN");
  auto players = StoredPlayers();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(PlayerRecordName(players[0]), "NEWBIE");
  EXPECT_EQ(LogMonthName(StoredLog()), "December");
}

int ShowTheCard(int) {
  KeyboardTestType(" ");
  ShowScoreCard();
  return LocalFind(6, "NEWBIE") == 9 && LocalRow(7).empty() ? 0 : 1;
}

TEST_F(Nodes, ScoreCardDuringAMonthChangeRanksTheNewFile) {
  PrepareDataFiles();
  StoreAs("OLDIE", true, 0, 5);
  NodeProcess card(ShowTheCard, 0);
  {
    DataFilesLock maintaining;
    card.Go();
    ASSERT_TRUE(card.WaitsForTheDataFilesLock());
    EmptyPlayerFile();
    StoreAs("NEWBIE", true, 0, 3);
  }
  EXPECT_EQ(card.Finish(), 0);
}

}  // namespace
