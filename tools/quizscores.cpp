// quizscores: the month's standings of a door directory for the board's
// bulletins and web site, and the sysop's player housekeeping (see
// tools/scores/quizscores.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/scores/quizscores.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return QuizScoresMain(args, std::cout, std::cerr);
}
