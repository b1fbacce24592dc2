// The month's ranking over a player file of 10,000 players: building the
// standings, the whole score card paged to its end, the first page only, and
// both bulletins, against reading the same file once with read() (the floor).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "door/session.h"
#include "game/bulletins.h"
#include "game/data_files.h"
#include "game/standings.h"
#include "game/state.h"
#include "pc/keyboard.h"
#include "serial/serial.h"
#include "tests/doubles/pc_testing.h"

namespace {

constexpr int kPlayers = 10000;

class PlayerFile {
 public:
  PlayerFile() {
    char pattern[] = "/tmp/quiz-bench-XXXXXX";
    path_ = mkdtemp(pattern);
    std::filesystem::current_path(path_);
    PcTestReset();
    SerialInitialise();
    DoorSessionReset();
    GameStateReset();
    DoorSession.LocalMode = true;
    DoorSession.StatusLineOn = false;
    GameSettings.AnsiBulletinPath = "SCORES.ANS";
    GameSettings.AsciiBulletinPath = "SCORES.ASC";
    PrepareDataFiles();
    std::string bytes;
    bytes.reserve(size_t(kPlayers) * kPlayerRecordSize);
    PlayerRecord r;
    for (int i = 0; i < kPlayers; ++i) {
      char name[22];
      std::snprintf(name, sizeof name, "PLAYER %05d", i);
      InitNewPlayerRecord(r, name, 1 + i % 31);
      int16_t right = int16_t(i * 37 % 400), wrong = int16_t(i * 11 % 150);
      SetMonthRight(r, right);
      SetMonthWrong(r, wrong);
      SetMonthPercent(r, right + wrong ? 100.0 * right / (right + wrong) : 0.0);
      bytes.append(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes);
    }
    FILE* file = std::fopen("QUIZALMA.DAT", "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  ~PlayerFile() { std::filesystem::remove_all(path_); }

 private:
  std::filesystem::path path_;
};

PlayerFile& Setup() {
  static PlayerFile file;
  return file;
}

void ReadFileOnce(benchmark::State& state) {
  Setup();
  std::vector<char> buffer(size_t(kPlayers) * kPlayerRecordSize);
  for (auto _ : state) {
    int fd = open("QUIZALMA.DAT", O_RDONLY);
    size_t total = 0;
    for (ssize_t got; (got = read(fd, buffer.data() + total, buffer.size() - total)) > 0;)
      total += size_t(got);
    close(fd);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(ReadFileOnce)->Unit(benchmark::kMillisecond);

void BuildStandingsOfAllPlayers(benchmark::State& state) {
  Setup();
  for (auto _ : state) benchmark::DoNotOptimize(BuildStandings(true));
}
BENCHMARK(BuildStandingsOfAllPlayers)->Unit(benchmark::kMillisecond);

void ScoreCardFirstPage(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    KeyboardTestType("N");
    ShowScoreCard();
  }
}
BENCHMARK(ScoreCardFirstPage)->Unit(benchmark::kMillisecond);

void ScoreCardEveryPage(benchmark::State& state) {
  Setup();
  const int pauses = (kPlayers - 1 - 12) / 11 + 1;
  for (auto _ : state) {
    KeyboardTestType(std::string(size_t(pauses), 'Y') + " ");
    ShowScoreCard();
  }
}
BENCHMARK(ScoreCardEveryPage)->Unit(benchmark::kMillisecond);

void WriteBothBulletins(benchmark::State& state) {
  Setup();
  for (auto _ : state) WriteBulletins();
}
BENCHMARK(WriteBothBulletins)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
