// QUIZEDIT: the sysop's topic maker for QUIZALMA.TOP.
#include "pc/host_start.h"
#include "pc/program.h"
#include "topic_maker/topic_maker.h"

int main(int argc, char** argv) {
  PcHostStart(argc, argv);
  PcHalt(QuizEditMain());
}
