// QUIZALMA: the door game, started by the BBS for one caller.
#include <string_view>

#include "door/environment.h"
#include "game/install_check.h"
#include "game/startup.h"
#include "pc/host_start.h"
#include "pc/program.h"
#include "serial/serial.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--check") {
    // The parameters after --check are the door's own.
    PcSetCommandLine(argc - 1, argv + 1);
    SerialInitialise();
    return QuizAlmaCheck();
  }
  PcHostStart(argc, argv);
  SerialInitialise();
  DetectMultitasker();
  PcHalt(QuizAlmaMain());
}
