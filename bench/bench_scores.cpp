// quizscores html and json as whole processes on a player file of 100,000
// players (QUIZ_BENCH_PLAYERS), against one `cat` of the same file, run in
// turn (QUIZ_BENCH_RUNS rounds, 7 by default) so that all three meet the same
// cache and load, in three states of the page cache: the file just written,
// read back from disk, and not cached. Prints each one's median wall time and
// peak memory and the ratio of each to cat's; the goal is within 2x.
//
// bench_scores DIR writes the same door directory at DIR and keeps it, for
// timing the programs there with another tool (/usr/bin/time, perf).
#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_door_process.h"
#include "bench/bench_player_file.h"

extern char** environ;

namespace {

struct Sample {
  double ms;
  long peakKb;
};

std::string Sibling(const char* name) {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return name;
  self[n] = 0;
  return (std::filesystem::path(self).parent_path() / name).string();
}

// One run with standard output to /dev/null.
Sample Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const uint64_t start = bench::NowNs();
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double ms = double(bench::NowNs() - start) / 1e6;
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
    std::exit(1);
  }
  return {ms, usage.ru_maxrss};
}

double Median(std::vector<Sample> samples) {
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
  return samples[samples.size() / 2].ms;
}

long PeakKb(const std::vector<Sample>& samples) {
  long peak = 0;
  for (const Sample& s : samples) peak = std::max(peak, s.peakKb);
  return peak;
}

struct Contender {
  const char* name;
  std::vector<std::string> args;
  std::vector<Sample> samples;
};

enum class CacheState { JustWritten, ReadBack, Cold };

// The file's pages out of the page cache (written to disk first), as
// dd iflag=nocache count=0 drops them.
void DropFromCache(const char* name) {
  const int fd = open(name, O_RDONLY);
  if (fd < 0) return;
  fdatasync(fd);
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  close(fd);
}

// The door directory, made the current one: the player file, the game's
// other data files and a configuration file.
void WriteDoorDirectory(const std::string& dir, int players) {
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  bench::GameReady();
  bench::WritePlayerFile(players);
  std::FILE* config = std::fopen("QUIZALMA.CFG", "wb");
  std::fputs("10\r\n2\r\nSCORES.ANS\r\nSCORES.ASC\r\nSYSOPFIRST Bench\r\nSYSOPLAST Sysop\r\nBench BBS\r\n", config);
  std::fclose(config);
}

}  // namespace

int main(int argc, char** argv) {
  const int players = bench::EnvInt("QUIZ_BENCH_PLAYERS", 100000);
  const int runs = bench::EnvInt("QUIZ_BENCH_RUNS", 7);
  if (argc > 1) {
    WriteDoorDirectory(std::filesystem::absolute(argv[1]).string(), players);
    return 0;
  }
  char pattern[] = "/tmp/quiz-bench-scores-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  WriteDoorDirectory(dir, players);

  const std::string tool = Sibling("quizscores");
  std::printf("%d players (%.0f MB), %d runs each, in turn\n", players,
              double(players) * double(kPlayerRecordSize) / 1e6, runs);
  // The page cache as the file's writer left it; as reading it back from
  // disk left it (the kernel then holds it in larger pieces, which a reader
  // copies or maps faster); and not cached at all, before every run.
  for (const CacheState state : {CacheState::JustWritten, CacheState::ReadBack, CacheState::Cold}) {
    if (state == CacheState::ReadBack) DropFromCache(kPlayerFileName);
    std::vector<Contender> contenders = {{"cat QUIZALMA.DAT", {"cat", "QUIZALMA.DAT"}, {}},
                                         {"quizscores html", {tool, "html", dir}, {}},
                                         {"quizscores json", {tool, "json", dir}, {}}};
    if (state != CacheState::Cold)
      for (Contender& c : contenders) Run(c.args);  // each once, to meet the cache as the others do
    for (int round = 0; round < runs; ++round)
      for (Contender& c : contenders) {
        if (state == CacheState::Cold) DropFromCache(kPlayerFileName);
        c.samples.push_back(Run(c.args));
      }
    const double cat = Median(contenders[0].samples);
    std::printf("%s\n", state == CacheState::JustWritten ? "file just written"
                         : state == CacheState::ReadBack  ? "file read back from disk"
                                                          : "file not cached");
    for (const Contender& c : contenders)
      std::printf("  %-18s median %8.1f ms  peak %7ld KB  %5.2fx cat\n", c.name, Median(c.samples),
                  PeakKb(c.samples), Median(c.samples) / cat);
  }
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
