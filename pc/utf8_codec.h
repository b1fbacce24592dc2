#pragma once
// UTF-8 on the caller's line (a modern terminal): what the door sends in code
// page 437 goes out as the matching Unicode glyphs, and what the caller types
// in UTF-8 comes back as code page 437.
#include <cstdint>
#include <string>
#include <string_view>

// The wire form of one byte of output: BEL, BS, LF, CR and ESC stay the
// terminal controls they are (the escape sequences are plain ASCII), NUL
// stays NUL, every other byte is its glyph, the line drawing, the blocks and
// the arrows of the control range included.
void Utf8EncodeCp437(uint8_t byte, std::string& wire);

struct Utf8Decoder {
  uint32_t codePoint = 0;
  int pending = 0;  // continuation bytes still to come
  int length = 0;   // bytes of the character so far
};
// Input bytes to code page 437: ASCII as it is, a character whose glyph code
// page 437 has as that byte; broken sequences and characters it lacks are
// dropped, never guessed at.
void Utf8DecodeToCp437(Utf8Decoder& decoder, const uint8_t* bytes, int count, std::string& data);

// A whole text that is well-formed UTF-8 to code page 437: ASCII as it is
// (its control characters included), every other character as the byte whose
// glyph it is, "?" when code page 437 has none. False, and cp437 untouched,
// when the text is not UTF-8.
bool Utf8TextToCp437(std::string_view text, std::string& cp437);
