// The month's ranking over player files of 1,000, 10,000 and 100,000
// players: building the standings, the score card's first page and every
// page, both bulletins, finding the last player of the file (what Play does
// for a caller) and storing that player again (the end-of-day save), against
// reading the same file once with read() (the floor); and the card's ranked
// places of a table in memory against sorting all of it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_player_file.h"
#include "door/session.h"
#include "game/bulletins.h"
#include "game/data_files.h"
#include "game/standings.h"
#include "game/state.h"
#include "pc/keyboard.h"
#include "serial/serial.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/scripted_keyboard.h"

namespace {

class PlayerFileDir {
 public:
  explicit PlayerFileDir(int players) : players_(players) {
    char pattern[] = "/tmp/quiz-bench-XXXXXX";
    path_ = mkdtemp(pattern);
    std::filesystem::current_path(path_);
    bench::WritePlayerFile(players);
  }
  ~PlayerFileDir() { std::filesystem::remove_all(path_); }
  int Players() const { return players_; }
  // Makes this directory current with the door ready to run the game.
  void Enter() const {
    std::filesystem::current_path(path_);
    bench::GameReady();
  }

 private:
  int players_;
  std::filesystem::path path_;
};

// One file per size at a time: a 100,000-player file is half a gigabyte.
const PlayerFileDir& Setup(benchmark::State& state) {
  static std::unique_ptr<PlayerFileDir> current;
  const int players = int(state.range(0));
  if (!current || current->Players() != players) {
    current.reset();
    current = std::make_unique<PlayerFileDir>(players);
  }
  current->Enter();
  return *current;
}

void ReadFileOnce(benchmark::State& state) {
  Setup(state);
  std::vector<char> buffer(128 * 1024);
  for (auto _ : state) {
    int fd = open(kPlayerFileName, O_RDONLY);
    size_t total = 0;
    for (ssize_t got; (got = read(fd, buffer.data(), buffer.size())) > 0;) total += size_t(got);
    close(fd);
    benchmark::DoNotOptimize(total);
  }
}

void BuildStandingsOfAllPlayers(benchmark::State& state) {
  Setup(state);
  for (auto _ : state) benchmark::DoNotOptimize(BuildStandings(true));
}

// The card's first ranked places of an in-memory table, against sorting the
// whole table: keys spread as in the player files above, and every key the
// same (all the entries tie with the last place and are kept).
StandingsTable TableOf(int entries, bool allTied) {
  StandingsTable table;
  for (int i = 0; i < entries; ++i) {
    const int16_t right = int16_t(i * 37 % 400), wrong = int16_t(i * 11 % 150);
    const double average = right + wrong ? 100.0 * right / (right + wrong) : 0.0;
    table.push_back(allTied ? StandingsEntry{i, 1, 50.0} : StandingsEntry{i, int16_t(right - wrong), average});
  }
  return table;
}

void LeadingPlacesOfTable(benchmark::State& state) {
  const StandingsTable table = TableOf(int(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    LeadingStandings leading;
    LeadingStandingsStart(leading, 1024);
    for (const StandingsEntry& entry : table) LeadingStandingsAdd(leading, entry);
    benchmark::DoNotOptimize(LeadingStandingsFinish(leading));
  }
}

void SortWholeTable(benchmark::State& state) {
  const StandingsTable table = TableOf(int(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    StandingsTable sorted = table;
    SortStandings(sorted, int(sorted.size()) - 1);
    benchmark::DoNotOptimize(sorted.data());
  }
}

void ScoreCardFirstPage(benchmark::State& state) {
  Setup(state);
  for (auto _ : state) {
    KeyboardTestType("N");
    ShowScoreCard();
  }
}

void ScoreCardEveryPage(benchmark::State& state) {
  const int players = Setup(state).Players();
  const int pauses = (players - 1 - 12) / 11 + 1;
  for (auto _ : state) {
    KeyboardTestType(std::string(size_t(pauses), 'Y') + " ");
    ShowScoreCard();
  }
}

void WriteBothBulletins(benchmark::State& state) {
  Setup(state);
  for (auto _ : state) WriteBulletins();
}

void PlayFindsLastPlayer(benchmark::State& state) {
  const std::string name = bench::PlayerName(Setup(state).Players() - 1);
  PlayerRecord record;
  for (auto _ : state) {
    int index = 0;
    benchmark::DoNotOptimize(FindPlayer(name, record, index));
  }
}

void SaveStoresLastPlayer(benchmark::State& state) {
  const int players = Setup(state).Players();
  int index = 0;
  Game.PlayerName = bench::PlayerName(players - 1);
  FindPlayer(Game.PlayerName.str(), Game.CurrentPlayer, index);
  Game.NewPlayer = false;
  Game.PlayerIndex = decltype(Game.PlayerIndex)(index);
  for (auto _ : state) StorePlayer();
}

void PlayerCounts(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(ReadFileOnce)->Apply(PlayerCounts);
BENCHMARK(BuildStandingsOfAllPlayers)->Apply(PlayerCounts);
// All tied only up to the number of kept entries past which the player
// file's ranking gives up the leading places for the whole ranking.
BENCHMARK(LeadingPlacesOfTable)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({int64_t(kLeadingStandingsKeptBound), 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SortWholeTable)->ArgsProduct({{16384, 100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(ScoreCardFirstPage)->Apply(PlayerCounts);
BENCHMARK(ScoreCardEveryPage)->Apply(PlayerCounts);
BENCHMARK(WriteBothBulletins)->Apply(PlayerCounts);
BENCHMARK(PlayFindsLastPlayer)->Apply(PlayerCounts);
BENCHMARK(SaveStoresLastPlayer)->Apply(PlayerCounts);

}  // namespace

BENCHMARK_MAIN();
