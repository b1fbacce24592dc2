#pragma once
// Code page 437 characters and their Unicode glyphs.
#include <cstdint>

// The glyph shown for a screen cell's character; 00h is a blank.
char32_t Cp437ToUnicode(uint8_t ch);
// The glyph as UTF-8 into out (room for 3 bytes); returns its length.
int Cp437ToUtf8(uint8_t ch, char* out);
// The code page 437 character typed as a Unicode character: printable ASCII
// and the characters 80h-FFh; -1 for anything else (control characters
// arrive as themselves, not as glyphs).
int UnicodeToCp437(char32_t c);
