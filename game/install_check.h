#pragma once
// quizalma --check [QUIZALMA.CFG] [switches]: the whole installation check
// (door/install_check.h for the report's form): the door's setup, the game's
// seven leading lines, the topic file (the checks of quiztopics check), the
// data files and the door's directory, the help file, both bulletin
// folders, and a lock or maintenance marker left behind. Runs no game and
// changes no file. The program's parameters are those after --check.
// Returns the exit code: 0 when nothing is a problem, else 1.
int QuizAlmaCheck();
