// QUIZALMA: the door game, started by the BBS for one caller.
#include <string_view>

#include "common/program_options.h"
#include "door/environment.h"
#include "game/install_check.h"
#include "game/startup.h"
#include "pc/host_start.h"
#include "pc/program.h"
#include "serial/serial.h"

namespace {

constexpr std::string_view kUsage =
    "usage: quizalma QUIZALMA.CFG [/P:DIR] [/N:NODE] [/C:PORT] [/B:RATE] [/M:XX] [/L] [/R] [/V] [/W]\n"
    "       quizalma --check [QUIZALMA.CFG] [switches]\n"
    "       quizalma --help | --version\n"
    "The daily trivia door: the board starts it in the door's directory for one caller.\n"
    "  /P:DIR   the folder the board writes its drop file in\n"
    "  /N:NODE  the node number\n"
    "  /C:PORT  the COM port, 1-4, in place of the drop file's\n"
    "  /B:RATE  the port's rate, locked\n"
    "  /M:XX    read QUIZALMAXX.CFG in place of QUIZALMA.CFG\n"
    "  /L       a local logon: the sysop plays at this terminal\n"
    "  /R       RIP graphics\n"
    "  /V       no local screen\n"
    "  /W       keep a network DOS as it is found\n"
    "  --check  report on the installation (ok, note, problem with its fix); no game,\n"
    "           no file touched; exit code 1 when there is a problem\n"
    "Environment: QUIZALMA_COM1..QUIZALMA_COM4 (stdio, fd:N, tcp:HOST:PORT or a device),\n"
    "QUIZALMA_TELNET (on, off), QUIZALMA_CHARSET (cp437, utf8, auto), QUIZALMA_LOG (a file).\n"
    "See quizalma(6).\n";

}  // namespace

int main(int argc, char** argv) {
  // Help and version requests end here with exit code 0, before the command line, serial layer or
  // host has been set up.
  if (AnswerHelpOrVersion(argc, argv, "quizalma", kUsage)) return 0;
  // Only the first argument is tested, so --check after the configuration name goes on to the game
  // start. For "quizalma --check QUIZALMA.CFG /N:2" the count passed on is 3 and "--check" stands
  // in the program name's place, which leaves QUIZALMA.CFG as parameter 1.
  if (argc > 1 && std::string_view(argv[1]) == "--check") {
    // The parameters after --check are the door's own.
    PcSetCommandLine(argc - 1, argv + 1);
    SerialInitialise();
    // The check's result is returned from main directly, as this path has not gone through
    // PcHostStart.
    return QuizAlmaCheck();
  }
  PcHostStart(argc, argv);
  SerialInitialise();
  DetectMultitasker();
  // The game's result goes to PcHalt as its argument; if PcHalt did return, main would end with 0
  // and that result would be lost.
  PcHalt(QuizAlmaMain());
}
