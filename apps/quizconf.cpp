// QUIZCONF: the sysop's setup program that writes QUIZALMA.CFG.
#include <string_view>

#include "common/program_options.h"
#include "pc/host_start.h"
#include "pc/program.h"
#include "setup/setup_program.h"

namespace {

constexpr std::string_view kUsage =
    "usage: quizconf\n"
    "       quizconf --help | --version\n"
    "The setup form: asks the door's settings on this terminal and writes QUIZALMA.CFG\n"
    "in the current directory. See quizconf(6).\n";

}  // namespace

int main(int argc, char** argv) {
  // A help or version request returns 0 before PcHostStart, so it never reaches the setup form.
  if (AnswerHelpOrVersion(argc, argv, "quizconf", kUsage)) return 0;
  PcHostStart(argc, argv);
  // QuizConfMain runs to its end first; its result is then what PcHalt receives.
  PcHalt(QuizConfMain());
}
