/*
 * Byte-wise text helpers that return new strings, except NextPiece, whose piece points into the
 * caller's text.
 */
#include "common/text.h"

uint8_t UpperCaseChar(uint8_t ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 'a' + 'A') : ch;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = static_cast<char>(UpperCaseChar(static_cast<uint8_t>(ch)));
  return upper;
}

std::string Repeat(char ch, int count) {
  return count > 0 ? std::string(static_cast<size_t>(count), ch) : std::string();
}

std::string_view NextPiece(std::string_view text, size_t& start, char separator) {
  size_t end = text.find(separator, start);
  if (end == std::string_view::npos) end = text.size();
  const std::string_view piece = text.substr(start, end - start);
  // After the last piece start is size + 1, where another call would make substr throw, so loops
  // stop once start exceeds the size: "A,B" moves start 0, 2, 4.
  start = end + 1;
  return piece;
}

std::string BlankControls(std::string_view text) {
  std::string blanked(text);
  for (char& ch : blanked) {
    const uint8_t byte = static_cast<uint8_t>(ch);
    if (byte < 0x20 || byte == 0x7F) ch = ' ';
  }
  return blanked;
}
