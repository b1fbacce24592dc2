#pragma once
// Code page 437 characters as Unicode, for text kept outside the PC (the
// readable topic sources). Only the printable characters take part: 20h-7Eh
// and 80h-FFh. The control range 00h-1Fh and 7Fh has glyphs on the PC's own
// screen, but sent to a caller those bytes act as terminal controls.
#include <cstdint>
#include <string>
#include <string_view>

// The printable code page 437 byte of a Unicode character, or -1.
int Cp437FromUnicode(char32_t c);
// The Unicode character of a printable byte; 0 for a control byte.
char32_t Cp437PrintableToUnicode(uint8_t byte);
// The UTF-8 bytes (at most 3) of a printable byte's character written to out;
// their count, 0 for a control byte.
int Cp437PrintableToUtf8(uint8_t byte, char* out);
// Code page 437 text as UTF-8 for messages; a control byte shows as U+FFFD.
std::string Cp437TextToUtf8(std::string_view cp437);
