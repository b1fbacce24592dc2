#pragma once
// Host start of a program: command line, signal handling (a hang-up or
// termination still runs the exit chain) and the terminal view, which is
// headless when standard input/output is not a terminal or is the caller's
// line (a QUIZALMA_COMn set to "stdio", or to "fd:N" naming the terminal).
void PcHostStart(int argc, const char* const* argv);
// A drop file names standard input/output as the caller's line after the
// start: the terminal view stands aside, and local messages stay off
// standard error when it is the same file.
void PcHostConsoleIsCallersLine();
