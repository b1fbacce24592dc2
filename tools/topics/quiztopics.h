#pragma once
// The quiztopics command line:
//   quiztopics check FILE-or-DIR... [SET OPTIONS]
//   quiztopics export QUIZALMA.TOP DIR
//   quiztopics import DIR-or-FILE... -o QUIZALMA.TOP [--append] [--force] [--transliterate]
//   quiztopics import-json FILE.json -o QUIZALMA.TOP [--append] [--force] [SET OPTIONS]
//   SET OPTIONS: [--category NAME]... [--exclude NAME]... [--max-topics N]
//                [--transliterate] [--verbose]
// A write over a QUIZALMA.TOP whose players' progress it would shift is
// refused unless --force (progress_guard.h).
// Exit code 0 on success, 1 when an input has problems or a file cannot be
// read or written (nothing is written then), 2 for a wrong command line.
#include <ostream>
#include <string>
#include <vector>

int QuizTopicsMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
