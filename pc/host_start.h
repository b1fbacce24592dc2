#pragma once
// Host start of a program: command line, signal handling (a hang-up or
// termination still runs the exit chain) and the terminal view, which is
// headless when standard input/output is not a terminal or is the caller's
// line (a QUIZALMA_COMn set to "stdio", or to "fd:N" naming the terminal).
void PcHostStart(int argc, const char* const* argv);
