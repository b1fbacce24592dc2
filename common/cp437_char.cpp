/*
 * Puts one printable test in front of the PC's byte-to-Unicode conversions, so a control byte
 * returns 0, which the text conversion turns into U+FFFD.
 */
#include "common/cp437_char.h"

#include "pc/cp437.h"

namespace {
bool Printable(uint8_t byte) { return (byte >= 0x20 && byte < 0x7F) || byte >= 0x80; }
}  // namespace

int Cp437FromUnicode(char32_t c) { return UnicodeToCp437(c); }

char32_t Cp437PrintableToUnicode(uint8_t byte) {
  return Printable(byte) ? Cp437ToUnicode(byte) : 0;
}

int Cp437PrintableToUtf8(uint8_t byte, char* out) { return Printable(byte) ? Cp437ToUtf8(byte, out) : 0; }

std::string Cp437TextToUtf8(std::string_view cp437) {
  std::string out;
  // A minimum only: each input byte becomes one to three UTF-8 bytes.
  out.reserve(cp437.size());
  for (char ch : cp437) {
    char bytes[4];
    const int length = Cp437PrintableToUtf8(static_cast<uint8_t>(ch), bytes);
    if (length == 0)
      out += "\xEF\xBF\xBD";
    else
      out.append(bytes, static_cast<size_t>(length));
  }
  return out;
}
