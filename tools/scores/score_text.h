#pragma once
// Text of the game's files as the scores tool writes it out.
#include <ctime>
#include <string>
#include <string_view>

// Code page 437 as UTF-8. A control byte (00h-1Fh, 7Fh) becomes a blank, as
// it does on the caller's line: text from a file never reaches a reader as
// a control.
std::string Cp437Utf8(std::string_view cp437);
// The same, appended to out.
void AppendCp437Utf8(std::string& out, std::string_view cp437);
// UTF-8 text made safe inside HTML elements and quoted attributes.
std::string HtmlEscape(std::string_view text);
// Appends code page 437 text as Cp437Utf8 and HtmlEscape together give it,
// without the copies in between.
void AppendHtmlText(std::string& out, std::string_view cp437);
// A figure with two decimals ("1234.50"), as the pages show scores.
std::string TwoDecimals(double value);
// The moment in local time, as the pages give it: "2027-01-02T14:31:05".
std::string LocalTimestamp(std::time_t made);

