#pragma once
// The program's command line and its end. Ending the program runs the chain
// of exit handlers (each installed in front of the one before, which it calls
// on by restoring it), puts the host back, then leaves through the program's
// end: the host's closes the display and ends the process with the code;
// another end may be installed (the tests' returns control to the test:
// tests/doubles/program_end.h).
#include <string>
#include <string_view>

using ExitProc = void (*)();
ExitProc PcGetExitProc();
void PcSetExitProc(ExitProc proc);

[[noreturn]] void PcHalt(int exitCode);

// Command line as DOS gives it: parameter 0 is the program, 1.. the arguments.
void PcSetCommandLine(int argc, const char* const* argv);
int PcParamCount();  // number of arguments, program not counted
std::string PcParamStr(int index);

// A termination signal (SIGTERM, SIGHUP, SIGINT) is noted when it arrives and
// ends the program here, at a safe point: every idle wait, key poll and delay
// calls it. A second signal before that point ends the program at once; a
// first one while the program is ending is noted and lets the ending finish.
void PcCheckSignals();
// A signal that ends the program has arrived and not yet been acted on.
bool PcEndSignalPending();
// A hang-up (SIGHUP) is first offered to the caller's line: when the handler
// takes it as the line's own hang-up (true: a line on a terminal, whose
// carrier is now gone), the program goes on and ends through its carrier
// loss; otherwise the signal ends the program like the others.
void PcSetHangUpHandler(bool (*lineHungUp)());

// Host state to put back at the very end of the program, after the exit
// chain, also when a signal ends it (terminal modes of the caller's line and
// of the sysop's terminal). Run last registered first; a cleanup must be
// async-signal-safe (tcsetattr, close), as a second signal or a crash runs the
// cleanups from the signal handler.
void PcAddHostCleanup(void (*cleanup)());

// The host display (the terminal view) registers how it is put back: closed
// at a normal end after the host cleanups, restored async-signal-safely
// before them when a signal or a crash ends the program.
void PcSetHostDisplay(void (*close)(), void (*emergencyRestore)());

// Termination signals are noted for PcCheckSignals, crashes restore the host
// first, a broken pipe is ignored (a write then fails instead).
void PcInstallSignals();
// True once PcInstallSignals has set the broken-pipe signal aside.
bool PcPipeSignalIgnored();

// How the program leaves once the exit chain and the host cleanups have run.
class ProgramEnd {
 public:
  virtual ~ProgramEnd() = default;
  [[noreturn]] virtual void Leave(int exitCode) = 0;
};
// A run of the program begins, to end through the given end (null: the
// host's): no exit handler, host cleanup, hang-up handler or command line
// yet, and no signal pending.
void PcBeginRun(ProgramEnd* end);
