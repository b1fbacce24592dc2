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

bool IsDevice(const struct stat& st, dev_t device) { return S_ISCHR(st.st_mode) && st.st_rdev == device; }

bool FdIsDevice(int fd, dev_t device) {
  struct stat st;
  return fstat(fd, &st) == 0 && IsDevice(st, device);
}

// Standard input and output where they are the terminal a device path names
// (its own device, or /dev/tty for the controlling terminal); -1 for each
// that is not.
void OwnTerminalFds(const std::string& path, int fds[2]) {
  fds[0] = fds[1] = -1;
  struct stat named, controlling;
  if (stat(path.c_str(), &named) != 0 || !S_ISCHR(named.st_mode)) return;
  const bool controllingTerminal = stat("/dev/tty", &controlling) == 0 && IsDevice(controlling, named.st_rdev);
  int found = 0;
  for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
    if (FdIsDevice(fd, named.st_rdev) || (controllingTerminal && isatty(fd))) fds[found++] = fd;
  }
}

// The descriptors of the caller's lines as QUIZALMA_COM1..4 name them: 0 and
// 1 for "stdio" and for a device path naming the door's own terminal, N for
// "fd:N"; -1 for a port that names none of them.
void CallerLineFds(int fds[4][2]) {
  for (int port = 0; port < 4; ++port) {
    fds[port][0] = fds[port][1] = -1;
    const LineChoice choice = LineChoiceFor(port + 1);
    if (choice.kind == LineChoiceKind::Stdio) {
      fds[port][0] = STDIN_FILENO;
      fds[port][1] = STDOUT_FILENO;
    } else if (choice.kind == LineChoiceKind::Descriptor) {
      fds[port][0] = choice.fd;
    } else {
      OwnTerminalFds(choice.text, fds[port]);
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

// The console is the caller's line when a port is "stdio", the door's own
// terminal named by its path, or an inherited descriptor that is the same
// terminal as standard input or output.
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
