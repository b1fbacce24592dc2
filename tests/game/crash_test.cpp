// Nodes killed with SIGKILL at random moments of their saves, bulletin
// writing and the month's maintenance: every file is whole and old or new,
// no player stored before is lost, and after the next node's recovery last
// month's winner stands. QUIZ_CRASH_RUNS sets the number of kills (a quick
// 30 by default; 1000 for a campaign).
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "door/session.h"
#include "game/bulletins.h"
#include "game/data_files.h"
#include "game/month_change_files.h"
#include "game/rollover.h"
#include "game/state.h"
#include "tests/game/player_files.h"
#include "tests/support/child_work.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr int kLastMonthPlayers = 10, kWinner = 3, kRounds = 3, kNewPlayers = 5;

std::string LastMonthName(int p) { return "P" + std::to_string(p); }

// November: P3 far ahead of everybody, whatever the saves add to the others.
void WriteNovember() {
  std::vector<PlayerSpec> players;
  for (int p = 0; p < kLastMonthPlayers; ++p)
    players.push_back(p == kWinner ? PlayerSpec{LastMonthName(p), 30, 20, 200, 0, 100.0}
                                   : PlayerSpec{LastMonthName(p), 30, 5, int16_t(10 + p), 5, 60.0});
  WritePlayerFile(players);
  ChampionsRecord champions;
  InitChampionsRecord(champions);
  WriteChampionsFile(champions);
  WriteMonthLogFile("November", 30, 20);
}

void CountOneMore(ChampionsRecord& champions) {
  SetChampionPercent(champions, 30, ChampionPercent(champions, 30) + 1.0);
}

void Store(const std::string& name, bool isNew, int index, const PlayerRecord& record) {
  Game.PlayerName = name;
  Game.NewPlayer = isNew;
  Game.PlayerIndex = int16_t(index);
  Game.CurrentPlayer = record;
  StorePlayer();
}

// A node still playing November's game saves, updates the champions and
// writes the bulletins; then a start in December runs the month change and
// the new month's first players are stored.
int NodeWork() {
  TestDoorLocal();
  GameSettings.AnsiBulletinPath = "QUIZANSI.BBS";
  GameSettings.AsciiBulletinPath = "QUIZASCI.BBS";
  for (int round = 0; round < kRounds; ++round) {
    for (int p = 0; p < kLastMonthPlayers; ++p) {
      if (p == kWinner) continue;
      PlayerRecord record;
      int index = -1;
      if (!FindPlayer(LastMonthName(p), record, index)) return 1;
      SetMonthRight(record, int16_t(MonthRight(record) + 1));
      Store(LastMonthName(p), false, index, record);
    }
    UpdateChampions(CountOneMore);
    WriteBulletins();
  }
  PrepareDataFiles();
  MonthlyCheck();
  for (int n = 0; n < kNewPlayers; ++n) {
    PlayerRecord record;
    InitNewPlayerRecord(record, "N" + std::to_string(n), 16);
    Store("N" + std::to_string(n), true, 0, record);
  }
  WriteBulletins();
  return 0;
}

// A bulletin written whole: its title, and its last line the rule under the
// title.
bool Whole(const std::string& bulletin) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = bulletin.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(bulletin.substr(at, end - at));
  return at == bulletin.size() && lines.size() > 2 && lines[0].find("Score Card") != std::string::npos &&
         lines.back() == lines[1] && bulletin.find("Record High Score Was") != std::string::npos;
}

// The files as the killed node left them.
std::string CheckKilledState(const std::map<std::string, int>& storedRight) {
  // A kill in the middle of a new player's record leaves a tail shorter than
  // a record, which no reader counts and the next new player overwrites.
  const bool cutAppend = ReadFile(kPlayerFileName).size() % kPlayerRecordSize != 0;
  EXPECT_EQ(ReadFile(kChampionsFileName).size(), kChampionsRecordSize);
  EXPECT_EQ(ReadFile(kMonthLogFileName).size(), kMonthLogRecordSize);
  for (const char* bulletin : {"QUIZANSI.BBS", "QUIZASCI.BBS"}) {
    EXPECT_TRUE(!HostFileExists(bulletin) || Whole(ReadFile(bulletin))) << bulletin;
  }
  if (cutAppend) return "in a new player's record";
  const bool maintained = LogMonthName(StoredLog()) == "December";
  const bool committing = HostFileExists(kMonthCommitFileName);
  std::set<std::string> names;
  for (const PlayerRecord& r : StoredPlayers()) EXPECT_TRUE(names.insert(PlayerRecordName(r)).second);
  if (!maintained && !committing) {
    // Last month's players are all there, each with at least what it had.
    for (const PlayerRecord& r : StoredPlayers()) {
      auto stored = storedRight.find(PlayerRecordName(r));
      EXPECT_NE(stored, storedRight.end()) << PlayerRecordName(r);
      EXPECT_TRUE(stored == storedRight.end() || MonthRight(r) >= stored->second) << PlayerRecordName(r);
    }
    EXPECT_EQ(names.size(), size_t(kLastMonthPlayers));
  }
  if (committing) return "between the renames of the month change";
  if (HostFileExists("QUIZALMA")) return maintained ? "after the month change" : "in the month change";
  return maintained ? "after the month change" : "in the saves and bulletins";
}

TEST(Crash, KilledNodesLeaveWholeFilesAndTheRightWinner) {
  const int kills = CrashTestKills();
  ScratchDir dir;
  TestDoorLocal();

  const long spanUs = ShortestWholeRunUs(
      [&] {
        for (const std::string& name : dir.Names()) std::remove(name.c_str());
        WriteNovember();
      },
      NodeWork);
  ASSERT_GE(spanUs, 0);
  ASSERT_EQ(LastMonthName(StoredChampions()), "P3");

  std::mt19937 random(16);
  std::map<std::string, int> moments;
  int killed = 0;
  for (int run = 0; run < kills && !HasFailure(); ++run) {
    for (const std::string& name : dir.Names()) std::remove(name.c_str());
    WriteNovember();
    std::map<std::string, int> storedRight;
    for (const PlayerRecord& r : StoredPlayers()) storedRight[PlayerRecordName(r)] = MonthRight(r);
    const long delayUs = std::uniform_int_distribution<long>(0, spanUs)(random);
    if (!RunKilledAfter(NodeWork, delayUs)) {
      ++moments["after the work was done"];
      continue;
    }
    ++killed;
    SCOPED_TRACE("kill " + std::to_string(run) + " after " + std::to_string(delayUs) + " us");
    ++moments[CheckKilledState(storedRight)];

    // The next node: waits for no dead node, recovers, maintains once.
    EXPECT_EQ(RunInChild([] {
                TestDoorLocal();
                WaitForMaintenanceElsewhere();
                PrepareDataFiles();
                MonthlyCheck();
                return 0;
              }),
              0);
    EXPECT_EQ(LogMonthName(StoredLog()), "December");
    EXPECT_EQ(LastMonthName(StoredChampions()), "P3");
    EXPECT_EQ(RecordName(StoredChampions()), "P3");
    for (const PlayerRecord& r : StoredPlayers()) EXPECT_EQ(PlayerRecordName(r)[0], 'N');
    for (const std::string& name : dir.Names())
      EXPECT_TRUE(name.find(".NEW") == std::string::npos || name.find(".BBS.") != std::string::npos) << name;
    EXPECT_FALSE(HostFileExists(kMonthCommitFileName));
    EXPECT_FALSE(HostFileExists("QUIZALMA"));
  }
  std::cout << kills << " runs over " << spanUs << " us of work, " << killed << " killed:";
  for (const auto& [moment, count] : moments) std::cout << " " << count << " " << moment << ";";
  std::cout << std::endl;
}

}  // namespace
