#pragma once
// QUIZEDIT, the sysop's topic maker: start-up, the main loop and the exit.
// Returns the exit code; an input/output error ends the program on its own.
int QuizEditMain();
