#pragma once
// The fatal input/output error report: "I/O error N" and a short reason on the
// local screen (and standard error when the screen is headless), then the
// program ends with exit code N; exit handlers run.
#include <string>
#include <string_view>

// The short reason alone ("access denied"); "I/O error N" for a number
// without one.
std::string IoErrorReason(int dosError);
// The report's text: "I/O error 2: file not found (QUIZALMA.DAT)".
std::string IoErrorText(int dosError, std::string_view fileName);
[[noreturn]] void FatalIoError(int dosError, std::string_view fileName);
// Ends the program with the error when it is not 0.
inline void CheckIo(int dosError, std::string_view fileName) {
  if (dosError != 0) FatalIoError(dosError, fileName);
}
