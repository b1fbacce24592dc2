#pragma once
// The quizscores command line:
//   quizscores bulletins [DIR]
//   quizscores html [DIR] [-o FILE]
//   quizscores json [DIR] [-o FILE]
//   quizscores players [DIR]
//   quizscores remove NAME [DIR]
//   quizscores --version, quizscores COMMAND --help
// DIR is the door directory (default the current one), whose QUIZALMA.CFG
// gives the bulletins' paths and the board's name. Exit code 0 on success, 1
// when the directory, its configuration or the named player is not there, 2
// for a wrong command line; an input/output error on a data file ends the
// program as it ends the door: "I/O error N: reason (file)" on standard error
// and exit code N.
#include <ostream>
#include <string>
#include <vector>

int QuizScoresMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
