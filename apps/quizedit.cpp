// QUIZEDIT: the sysop's topic maker for QUIZALMA.TOP.
#include <string_view>

#include "common/program_options.h"
#include "pc/host_start.h"
#include "pc/program.h"
#include "topic_maker/topic_maker.h"

namespace {

constexpr std::string_view kUsage =
    "usage: quizedit\n"
    "       quizedit --help | --version\n"
    "The topic maker: makes, edits and deletes the topics of QUIZALMA.TOP in the\n"
    "current directory, on this terminal. See quizedit(6).\n";

}  // namespace

int main(int argc, char** argv) {
  // This comes ahead of PcHostStart so that asking for help or the version starts neither the host
  // side nor the topic maker.
  if (AnswerHelpOrVersion(argc, argv, "quizedit", kUsage)) return 0;
  PcHostStart(argc, argv);
  // PcHalt is called only once QuizEditMain has returned its result.
  PcHalt(QuizEditMain());
}
