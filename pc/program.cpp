// The end of the program: the exit handler chain as a Pascal program runs it,
// then the host state is put back and the process ends.
#include "pc/program.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc/terminal_view.h"
#include "pc/test_doubles.h"

namespace {

ExitProc exitProc = nullptr;
bool haltThrows = false;
bool halting = false;
std::vector<std::string> params;

constexpr int kMaxCleanups = 16;
void (*cleanups[kMaxCleanups])() = {};
volatile sig_atomic_t cleanupCount = 0;

// Signals that end the program are noted here and acted on at the next safe
// point (PcCheckSignals); a second one while the first is still pending, or a
// crash, restores the host at once from the handler. One that comes while the
// program is already ending (a hang-up at the end of a call) lets the exit
// handlers finish.
volatile sig_atomic_t pendingSignal = 0;

void RunHostCleanups() {
  while (cleanupCount > 0) {
    void (*cleanup)() = cleanups[cleanupCount - 1];
    cleanupCount = cleanupCount - 1;
    cleanup();
  }
}

// Only async-signal-safe work: the view writes its saved restore sequence and
// the last screen with write(2); the registered cleanups put terminal modes
// back (tcsetattr).
void EmergencyRestore() {
  TerminalViewEmergencyRestore();
  RunHostCleanups();
}

void OnEndSignal(int signo) {
  if (pendingSignal != 0) {
    EmergencyRestore();
    _exit(128 + signo);
  }
  pendingSignal = signo;
}

// The handler is reset on entry, so returning repeats the fault (or lets
// abort go on) with the default action and its core dump.
void OnCrash(int) { EmergencyRestore(); }

void InstallSignals() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);

  struct sigaction end = {};
  end.sa_handler = OnEndSignal;
  end.sa_flags = SA_RESTART;
  sigemptyset(&end.sa_mask);
  for (int signo : {SIGTERM, SIGHUP, SIGINT}) sigaction(signo, &end, nullptr);

  struct sigaction crash = {};
  crash.sa_handler = OnCrash;
  crash.sa_flags = SA_RESETHAND;
  sigemptyset(&crash.sa_mask);
  for (int signo : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signo, &crash, nullptr);
}

// The descriptors of the caller's lines as QUIZALMA_COM1..4 name them: 0 and
// 1 for "stdio", N for "fd:N"; -1 for a port that names neither.
void CallerLineFds(int fds[4][2]) {
  char name[] = "QUIZALMA_COM1";
  for (int port = 0; port < 4; ++port) {
    fds[port][0] = fds[port][1] = -1;
    name[sizeof name - 2] = static_cast<char>('1' + port);
    const char* value = std::getenv(name);
    if (value == nullptr) continue;
    if (std::strcmp(value, "stdio") == 0) {
      fds[port][0] = STDIN_FILENO;
      fds[port][1] = STDOUT_FILENO;
    } else if (std::strncmp(value, "fd:", 3) == 0) {
      char* end = nullptr;
      const long fd = std::strtol(value + 3, &end, 10);
      if (end != value + 3 && *end == '\0' && fd >= 0 && fd <= 65535) fds[port][0] = static_cast<int>(fd);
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

ExitProc PcGetExitProc() { return exitProc; }
void PcSetExitProc(ExitProc proc) { exitProc = proc; }

void PcHalt(int exitCode) {
  // A handler that ends the program again goes on with the rest of the chain.
  halting = true;
  while (exitProc != nullptr) {
    ExitProc proc = exitProc;
    exitProc = nullptr;
    proc();
  }
  RunHostCleanups();
  if (haltThrows) {
    halting = false;
    pendingSignal = 0;
    throw PcProgramEnded{exitCode};
  }
  TerminalViewClose();
  std::fflush(nullptr);
  _exit(exitCode & 0xFF);
}

void PcSetHaltThrows(bool throws) { haltThrows = throws; }

void PcCheckSignals() {
  const int signo = pendingSignal;
  if (signo == 0 || halting) return;
  PcHalt(128 + signo);
}

void PcSetCommandLine(int argc, const char* const* argv) {
  params.assign(argv, argv + (argc > 0 ? argc : 0));
}

int PcParamCount() { return params.empty() ? 0 : static_cast<int>(params.size()) - 1; }

std::string PcParamStr(int index) {
  if (index < 0 || index >= static_cast<int>(params.size())) return {};
  return params[index];
}

void PcAddHostCleanup(void (*cleanup)()) {
  for (int i = 0; i < cleanupCount; ++i) {
    if (cleanups[i] == cleanup) return;
  }
  if (cleanupCount < kMaxCleanups) {
    cleanups[cleanupCount] = cleanup;
    cleanupCount = cleanupCount + 1;
  }
}

void PcHostStart(int argc, const char* const* argv) {
  PcSetCommandLine(argc, argv);
  InstallSignals();
  int lineFds[4][2];
  CallerLineFds(lineFds);
  const bool headless =
      !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || ConsoleIsCallersLine(lineFds);
  HostLogSetEnabled(!StderrIsCallersLine(lineFds));
  TerminalViewOpen(headless);
}

void ProgramTestReset() {
  exitProc = nullptr;
  haltThrows = true;
  halting = false;
  pendingSignal = 0;
  params.clear();
  cleanupCount = 0;
}
