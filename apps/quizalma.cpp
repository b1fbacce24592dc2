// QUIZALMA: the door game, started by the BBS for one caller.
#include "door/environment.h"
#include "game/startup.h"
#include "pc/host_start.h"
#include "pc/program.h"
#include "serial/serial.h"

int main(int argc, char** argv) {
  PcHostStart(argc, argv);
  SerialInitialise();
  DetectMultitasker();
  PcHalt(QuizAlmaMain());
}
