// QUIZCONF: the sysop's setup program that writes QUIZALMA.CFG.
#include "pc/host_start.h"
#include "pc/program.h"
#include "setup/setup_program.h"

int main(int argc, char** argv) {
  PcHostStart(argc, argv);
  PcHalt(QuizConfMain());
}
