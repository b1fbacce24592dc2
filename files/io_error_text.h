#pragma once
// The text of a DOS error, for the fatal report and for the messages of the
// programs that report an error and go on.
#include <string>
#include <string_view>

// The short reason alone ("access denied"); "I/O error N" for a number
// without one.
std::string IoErrorReason(int dosError);
// The report's text: "I/O error 2: file not found (QUIZALMA.DAT)".
std::string IoErrorText(int dosError, std::string_view fileName);
