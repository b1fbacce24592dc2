/*
 * Forwards to the code page lookups; a control byte yields 0 without reaching the table.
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
