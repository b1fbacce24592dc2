#include "tests/support/child_work.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "pc/program.h"

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
constexpr int kCouldNotDrop = 98, kUnexpected = 99;
}  // namespace

int RunInChild(const std::function<int()>& work, const ChildOptions& options) {
  if (options.ordinaryUser) chmod(".", 0777);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    alarm(options.deadlineSeconds);
    if (options.ordinaryUser && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0))
      _exit(kCouldNotDrop);
    int code = kUnexpected;
    try {
      code = work();
    } catch (const PcProgramEnded& ended) {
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
