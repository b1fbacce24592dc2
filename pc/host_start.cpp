// Starting a program on the host: which descriptors are the caller's line
// decides whether the sysop's terminal shows the screen and takes the log.
#include "pc/host_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "pc/line_choice.h"
#include "pc/program.h"
#include "pc/terminal_view.h"

namespace {

// The descriptors of the caller's lines as QUIZALMA_COM1..4 name them: 0 and
// 1 for "stdio", N for "fd:N"; -1 for a port that names neither.
void CallerLineFds(int fds[4][2]) {
  for (int port = 0; port < 4; ++port) {
    fds[port][0] = fds[port][1] = -1;
    const LineChoice choice = LineChoiceFor(port + 1);
    if (choice.kind == LineChoiceKind::Stdio) {
      fds[port][0] = STDIN_FILENO;
      fds[port][1] = STDOUT_FILENO;
    } else if (choice.kind == LineChoiceKind::Descriptor) {
      fds[port][0] = choice.fd;
    }
  }
}

bool SameFile(int a, int b) {
  struct stat sa, sb;
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool SameTerminal(int a, int b) {
  if (!isatty(a) || !isatty(b)) return false;
  const char* nameA = ttyname(a);
  std::string first = nameA ? nameA : "";
  const char* nameB = ttyname(b);
  return !first.empty() && nameB != nullptr && first == nameB;
}

// The console is the caller's line when a port is "stdio" or an inherited
// descriptor that is the same terminal as standard input or output.
bool ConsoleIsCallersLine(const int fds[4][2]) {
  for (int port = 0; port < 4; ++port) {
    if (fds[port][1] >= 0) return true;  // stdio
    const int fd = fds[port][0];
    if (fd < 0) continue;
    if (fd <= 2 && isatty(fd)) return true;
    if (SameTerminal(fd, STDIN_FILENO) || SameTerminal(fd, STDOUT_FILENO)) return true;
  }
  return false;
}

// Standard error is the caller's line when it is the same file as one of the
// line's descriptors (a board that runs the door on one pseudo terminal, or
// sends standard error down the caller's pipe).
bool StderrIsCallersLine(const int fds[4][2]) {
  for (int port = 0; port < 4; ++port)
    for (int fd : fds[port])
      if (fd >= 0 && fd != STDERR_FILENO && SameFile(fd, STDERR_FILENO)) return true;
  return false;
}

}  // namespace

void PcHostStart(int argc, const char* const* argv) {
  PcSetCommandLine(argc, argv);
  PcInstallSignals();
  int lineFds[4][2];
  CallerLineFds(lineFds);
  const bool headless =
      !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || ConsoleIsCallersLine(lineFds);
  HostLogSetEnabled(!StderrIsCallersLine(lineFds));
  TerminalViewOpen(headless);
}

void PcHostConsoleIsCallersLine() {
  TerminalViewStandAside();
  if (SameFile(STDERR_FILENO, STDIN_FILENO) || SameFile(STDERR_FILENO, STDOUT_FILENO)) {
    HostLogSetEnabled(false);
  }
}
