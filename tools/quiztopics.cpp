// quiztopics: the sysop's command-line tool for topic files and their
// readable sources (see tools/topics/quiztopics.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/topics/quiztopics.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return QuizTopicsMain(args, std::cout, std::cerr);
}
