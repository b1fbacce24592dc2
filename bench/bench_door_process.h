#pragma once
// Whole-process driver for the door benchmarks: an installation in a fresh
// directory (configuration, DOOR.SYS for a remote caller on COM1, a topic
// file), the built quizalma started there with COM1 on its standard input and
// output (pipes), the caller's side of that line, and the child's CPU time
// and wake-ups read from /proc.
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/topic_record.h"
#include "tests/support/topic_file_writer.h"

namespace bench {

inline uint64_t NowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
}

// The door program: QUIZ_BENCH_DOOR, or quizalma next to this benchmark.
inline std::string DoorProgram() {
  if (const char* path = getenv("QUIZ_BENCH_DOOR")) return path;
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "quizalma";
  self[n] = 0;
  return (std::filesystem::path(self).parent_path() / "quizalma").string();
}

inline int EnvInt(const char* name, int fallback) {
  const char* value = getenv(name);
  return value ? atoi(value) : fallback;
}

enum class TopicKinds { MultipleChoice, FillIn };

// A scratch installation, removed again by the destructor.
class Installation {
 public:
  // graphics: line 20 of DOOR.SYS ("GR" for ANSI, "RIP" skips the RIP probe).
  explicit Installation(TopicKinds kinds, std::string_view graphics = "GR") {
    char pattern[] = "/tmp/quiz-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    Write("QUIZALMA.CFG", Lines({"10", "0", "SCORES.ANS", "SCORES.TXT", "SYSOPFIRST Bench",
                                 "SYSOPLAST Sysop", "Bench BBS", "BBSTYPE DOORSYS",
                                 "STATUS ON"}));
    std::vector<std::string> door(52, "0");
    door[0] = "COM1:";
    door[4] = "38400";
    door[9] = "BENCH CALLER";
    door[18] = "60";
    door[19] = std::string(graphics);
    Write("DOOR.SYS", Lines(door));
    WriteTopics(kinds);
  }
  ~Installation() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::string& Dir() const { return dir_; }

 private:
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
  }
  void WriteTopics(TopicKinds kinds) {
    Topic topic;
    TopicClear(topic);
    SetTopicName(topic, kinds == TopicKinds::FillIn ? "Capitals" : "Planets");
    for (int i = 0; i < 40; ++i) {
      QuestionText q;
      if (kinds == TopicKinds::FillIn) {
        q.lines[0] = "Capital city of France?";
        q.kind = kKindFillIn;
        q.choices[0] = "PARIS";
      } else {
        q.lines[0] = "Largest planet of the Sun?";
        q.kind = kKindMultipleChoice;
        q.correctChoice = 'B';
        q.choices[0] = "Mars";
        q.choices[1] = "Jupiter";
        q.choices[2] = "Venus";
        q.choices[3] = "Mercury";
      }
      TopicAddQuestion(topic, q);
    }
    WriteTopicFile(dir_ + "/" + kTopicFileName, &topic, 1);
  }

  std::string dir_;
};

// The caller's end of the line to a running door (or any program that talks
// on its standard input and output).
class LineChild {
 public:
  // Starts argv in dir with COM1 on standard input/output; standard error
  // (the headless local screen's notices) is discarded. startNs is the time
  // just before the process was created.
  LineChild(const std::string& dir, const std::vector<std::string>& argv) {
    // A door that has ended makes Send fail instead of ending the benchmark.
    signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return;
    startNs_ = NowNs();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, 2);
      if (chdir(dir.c_str()) != 0) _exit(126);
      setenv("QUIZALMA_COM1", "stdio", 1);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    to_ = toChild[1];
    from_ = fromChild[0];
  }
  ~LineChild() { Stop(); }

  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  uint64_t StartNs() const { return startNs_; }
  const std::string& Output() const { return output_; }
  // Arrival time of each byte of Output().
  uint64_t ArrivalNs(size_t index) const { return arrival_[index]; }

  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = write(to_, bytes.data(), bytes.size());
      if (n <= 0) return;
      bytes.remove_prefix(size_t(n));
    }
  }

  // Reads what has arrived, waiting up to timeoutMs for the first byte.
  // Returns false on timeout or end of file.
  bool ReadSome(int timeoutMs) {
    if (ended_) return false;
    pollfd p{from_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(from_, buffer, sizeof buffer);
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    const uint64_t now = NowNs();
    output_.append(buffer, size_t(n));
    arrival_.insert(arrival_.end(), size_t(n), now);
    return true;
  }

  // Waits until text appears at or after position from; returns its position
  // or npos after timeoutMs.
  size_t WaitFor(std::string_view text, int timeoutMs, size_t from = 0) {
    const uint64_t deadline = NowNs() + uint64_t(timeoutMs) * 1000000u;
    for (;;) {
      const size_t at = output_.find(text, from);
      if (at != std::string::npos) return at;
      const uint64_t now = NowNs();
      if (now >= deadline || ended_) return std::string::npos;
      if (!ReadSome(int((deadline - now) / 1000000u) + 1) && NowNs() >= deadline)
        return std::string::npos;
    }
  }

  // Reads until the line has been quiet for quietMs.
  void Drain(int quietMs) {
    while (ReadSome(quietMs)) {
    }
  }

  // CPU time of the child in nanoseconds (scheduler statistics).
  uint64_t CpuNs() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/schedstat");
    uint64_t ns = 0;
    in >> ns;
    return ns;
  }
  // Voluntary context switches: how often the child went to sleep and woke.
  uint64_t Wakeups() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
        return std::stoull(line.substr(line.find(':') + 1));
    }
    return 0;
  }

  // Hangs up (end of file on the door's line) and waits for the end.
  void Stop() {
    if (pid_ <= 0) return;
    if (to_ >= 0) close(to_);
    to_ = -1;
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      Drain(20);
    }
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (from_ >= 0) close(from_);
    from_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  uint64_t startNs_ = 0;
  std::string output_;
  std::vector<uint64_t> arrival_;
  bool ended_ = false;
};

inline std::vector<std::string> DoorCommand() { return {DoorProgram(), "QUIZALMA.CFG"}; }

// The menu's last item: the whole menu has been drawn.
constexpr std::string_view kMenuDrawn = "Quit to BBS";
constexpr int kStartTimeoutMs = 10000;

// Drives a fresh door to the main menu. False when it never got there.
inline bool ReachMenu(LineChild& door) {
  return door.WaitFor(kMenuDrawn, kStartTimeoutMs) != std::string::npos;
}

// What the door shows last of a question of each kind of the installation:
// the last choice of the multiple-choice question, the end of the typed-answer
// prompt.
constexpr std::string_view kMultipleChoiceShown = "Mercury";
constexpr std::string_view kTypedAnswerShown = "Char's Max)";

// From the menu into the first question of the only topic: Play Trivia, then
// ENTER on the highlighted topic of the list.
inline bool ReachQuestion(LineChild& door, std::string_view shown) {
  if (!ReachMenu(door)) return false;
  door.Drain(200);
  size_t mark = door.Output().size();
  door.Send("1");
  if (door.WaitFor("Select Topic", kStartTimeoutMs, mark) == std::string::npos) return false;
  door.Drain(200);
  mark = door.Output().size();
  door.Send("\r");
  return door.WaitFor(shown, kStartTimeoutMs, mark) != std::string::npos;
}

inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
  return values[index];
}

}  // namespace bench
