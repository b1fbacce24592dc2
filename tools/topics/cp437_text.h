#pragma once
// Text of the readable sources (UTF-8) and of the topic file (code page 437).
#include <string>
#include <string_view>

// Converts UTF-8 to printable code page 437. A character without such a form
// is an error naming it ("character ★ (U+2605) has no code page 437 form"),
// or, when transliterate is set, becomes its closest ASCII ("—" is "-",
// "ő" is "o"). Invalid UTF-8 is an error. On error, out holds the text with
// "?" for each character that failed, so a caller can go on checking.
bool Utf8ToCp437(std::string_view utf8, bool transliterate, std::string& out,
                 std::string& error);

// Builds the transliteration now rather than at its first use: ICU takes
// tens of milliseconds over it, which another thread can spend beforehand.
void LoadTransliteration();

// Code page 437 back to UTF-8; a control byte (00h-1Fh, 7Fh) has no source
// form and comes out as U+FFFD.
std::string Cp437ToUtf8(std::string_view cp437);

// Text from outside as the sysop's terminal may show it: every character
// without a printable code page 437 form, control characters above all,
// becomes "?" (or its closest ASCII).
std::string DisplayText(std::string_view utf8);
