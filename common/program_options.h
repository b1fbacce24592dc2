#pragma once
// The two options every program answers as Unix programs do, before it
// starts anything else: --help (its usage on standard output) and --version
// (one line, "quizalma 1.1"). Both end the program with code 0.
#include <string>
#include <string_view>

// The version line of a program of this build.
std::string ProgramVersionLine(std::string_view program);
// True when the first argument is --help or --version; the answer is printed.
bool AnswerHelpOrVersion(int argc, const char* const* argv, std::string_view program,
                         std::string_view usage);
