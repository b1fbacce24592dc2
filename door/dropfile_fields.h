#pragma once
// Reading the fields of settings lines and drop files: blanks,
// decimal and hexadecimal numbers, and the caller's name split in two.
#include <cstdint>
#include <string>
#include <string_view>


// Leading and trailing space characters removed.
std::string_view TrimBlanks(std::string_view text);

// A whole decimal number with an optional sign; false when the text holds
// anything else or does not fit 32 bits.
bool ParseDecimal(std::string_view text, int32_t* value);
// A whole hexadecimal number (digits 0-9, A-F in either case); false when the
// text holds anything else or does not fit 32 bits.
bool ParseHex(std::string_view text, uint32_t* value);
// The number in a drop-file line: blanks around it ignored, 0 when it is not
// a number.
int32_t FieldNumber(std::string_view text);
// A rate: the number, 0 when it is negative or not a number.
uint32_t FieldRate(std::string_view text);
// A minutes count held to the 16-bit signed range.
int16_t ClampMinutes(int64_t minutes);
// A count of minutes or seconds: the number, blanks around it ignored, a
// number of any length held to +-10^12 rather than dropped, 0 when it is not
// a number.
int64_t FieldCount(std::string_view text);
// The number of a minutes line, held to that range (a huge one is the most
// minutes there are, not none).
int16_t FieldMinutes(std::string_view text);

// Everything before the first blank is the first name; every non-blank
// character after it is appended to the last name ("JOHN Q PUBLIC" gives
// "JOHN" and "QPUBLIC").
void SplitName(std::string_view text, std::string* first, std::string* last);
