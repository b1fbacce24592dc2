#pragma once
// The quiztopics command line:
//   quiztopics check FILE-or-DIR...
//   quiztopics export QUIZALMA.TOP DIR
//   quiztopics import DIR-or-FILE... -o QUIZALMA.TOP [--append] [--transliterate]
//   quiztopics import-json FILE.json -o QUIZALMA.TOP [--append] [--transliterate] [--verbose]
// Exit code 0 on success, 1 when an input has problems or a file cannot be
// read or written (nothing is written then), 2 for a wrong command line.
#include <ostream>
#include <string>
#include <vector>

int QuizTopicsMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
