#pragma once
// The fatal input/output error report: "I/O error N" and a short reason on the
// local screen (and standard error when the screen is headless), then the
// program ends with exit code N; exit handlers run.
#include <string_view>

#include "files/io_error_text.h"  // IoErrorText, the report's text

[[noreturn]] void FatalIoError(int dosError, std::string_view fileName);
// Ends the program with the error when it is not 0.
inline void CheckIo(int dosError, std::string_view fileName) {
  if (dosError != 0) FatalIoError(dosError, fileName);
}
