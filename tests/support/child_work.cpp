/*
 * Forks the test process and runs a callable in the copy, so that work which ends, hangs or is
 * killed leaves the test running. Only the exit status comes back: changes the work makes in
 * memory are lost, those to files remain. RunKilledAfter releases a child from StartBehindGate and
 * may kill it, and ShortestWholeRunUs times it without a kill.
 */
#include "tests/support/child_work.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "pc/program.h"
#include "tests/doubles/program_end.h"

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
constexpr int kCouldNotDrop = 98, kUnexpected = 99;
}  // namespace

int RunInChild(const std::function<int()>& work, const ChildOptions& options) {
  if (options.ordinaryUser) chmod(".", 0777);
  // Text still buffered would be copied by fork and written by both processes.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    alarm(options.deadlineSeconds);
    // The user is changed last, because after setuid the process may no longer change its groups.
    if (options.ordinaryUser && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0))
      _exit(kCouldNotDrop);
    int code = kUnexpected;
    try {
      code = work();
    } catch (const PcProgramEnded& ended) {
      // An exit code of 5 comes back as 105.
      code = 100 + ended.exitCode;
    } catch (...) {
    }
    std::fflush(nullptr);
    _exit(code);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

pid_t StartBehindGate(const int gate[2], const std::function<int()>& work) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // With its own writing end open the child would wait at the gate for ever.
    close(gate[1]);
    char byte;
    (void)!read(gate[0], &byte, 1);
    int code = 99;
    try {
      code = work();
    } catch (...) {
    }
    _exit(code);
  }
  return pid;
}

bool RunKilledAfter(const std::function<int()>& work, long delayUs) {
  int gate[2];
  if (pipe(gate) != 0) return false;
  const pid_t pid = StartBehindGate(gate, work);
  close(gate[0]);
  // The delay starts here, so the time fork takes is not counted in it.
  close(gate[1]);  // go
  if (delayUs >= 0) {
    usleep(static_cast<useconds_t>(delayUs));
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

long ShortestWholeRunUs(const std::function<void()>& prepare, const std::function<int()>& work) {
  long spanUs = -1;
  for (int run = 0; run < 3; ++run) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    if (RunKilledAfter(work, -1)) return -1;
    const long us = static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count());
    // Runs of 900, 400 and 450 microseconds give 400.
    if (spanUs < 0 || us < spanUs) spanUs = us;
  }
  return spanUs;
}

int CrashTestKills() {
  const char* setting = std::getenv("QUIZ_CRASH_RUNS");
  return setting ? std::atoi(setting) : 30;
}
