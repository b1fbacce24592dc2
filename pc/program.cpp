// The end of the program: the exit handler chain as a Pascal program runs it,
// then the host state is put back and the process ends.
#include "pc/program.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

ExitProc exitProc = nullptr;
bool halting = false;
bool pipeSignalIgnored = false;  // by PcInstallSignals, for the program's lifetime
std::vector<std::string> params;
void (*displayClose)() = nullptr;
bool (*hangUpHandler)() = nullptr;
void (*displayEmergencyRestore)() = nullptr;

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
  if (displayEmergencyRestore) displayEmergencyRestore();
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

class HostEnd : public ProgramEnd {
 public:
  [[noreturn]] void Leave(int exitCode) override {
    if (displayClose) displayClose();
    std::fflush(nullptr);
    _exit(exitCode & 0xFF);
  }
};

HostEnd hostEnd;
ProgramEnd* programEnd = &hostEnd;

// An end that returns control (by an exception) leaves nothing pending, so
// that the same process may run the program again.
class Halting {
 public:
  Halting() { halting = true; }
  ~Halting() {
    halting = false;
    pendingSignal = 0;
  }
};

}  // namespace

bool PcPipeSignalIgnored() { return pipeSignalIgnored; }

void PcInstallSignals() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  pipeSignalIgnored = sigaction(SIGPIPE, &ignore, nullptr) == 0;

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


ExitProc PcGetExitProc() { return exitProc; }
void PcSetExitProc(ExitProc proc) { exitProc = proc; }

void PcHalt(int exitCode) {
  // A handler that ends the program again goes on with the rest of the chain.
  const Halting underWay;
  while (exitProc != nullptr) {
    ExitProc proc = exitProc;
    exitProc = nullptr;
    proc();
  }
  RunHostCleanups();
  programEnd->Leave(exitCode);
  std::abort();  // an end that returned against its contract
}

bool PcEndSignalPending() { return pendingSignal != 0 && !halting; }

void PcCheckSignals() {
  const int signo = pendingSignal;
  if (signo == 0 || halting) return;
  if (signo == SIGHUP && hangUpHandler && hangUpHandler()) {
    pendingSignal = 0;
    return;
  }
  PcHalt(128 + signo);
}

void PcSetHangUpHandler(bool (*lineHungUp)()) { hangUpHandler = lineHungUp; }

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

void PcSetHostDisplay(void (*close)(), void (*emergencyRestore)()) {
  displayClose = close;
  displayEmergencyRestore = emergencyRestore;
}

void PcBeginRun(ProgramEnd* end) {
  programEnd = end ? end : &hostEnd;
  exitProc = nullptr;
  halting = false;
  pendingSignal = 0;
  hangUpHandler = nullptr;
  params.clear();
  cleanupCount = 0;
}
