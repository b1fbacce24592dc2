/*
 * Converts between code page 437 bytes and UTF-8, appending to the caller's string. Encoding needs
 * no state; decoding keeps an unfinished character in Utf8Decoder, so the same decoder must be
 * passed for successive buffers of one stream.
 */
#include "pc/utf8_codec.h"

#include "pc/cp437.h"

namespace {

bool StaysControl(uint8_t byte) {
  return byte == 0x00 || byte == 0x07 || byte == 0x08 || byte == 0x0A || byte == 0x0D ||
         byte == 0x1B;
}

// Runs once the last continuation byte is in, and resets the decoder whether or not a byte comes
// out. C3 A9 gives (3 << 6) | 0x29 = 0xE9.
void Finish(Utf8Decoder& d, std::string& data) {
  const uint32_t c = d.codePoint;
  // Overlong forms and surrogates are not characters.
  const bool overlong = (d.length == 2 && c < 0x80) || (d.length == 3 && c < 0x800) ||
                        (d.length == 4 && c < 0x10000);
  if (!overlong && !(c >= 0xD800 && c <= 0xDFFF)) {
    const int ch = UnicodeToCp437(static_cast<char32_t>(c));
    // Results below 0x80 are dropped, so a multibyte character can't turn into a control or ASCII
    // byte.
    if (ch >= 0x80) data += static_cast<char>(ch);
  }
  d = Utf8Decoder{};
}

}  // namespace

void Utf8EncodeCp437(uint8_t byte, std::string& wire) {
  if (StaysControl(byte)) {
    wire += static_cast<char>(byte);
    return;
  }
  char glyph[3];
  wire.append(glyph, static_cast<size_t>(Cp437ToUtf8(byte, glyph)));
}

void Utf8DecodeToCp437(Utf8Decoder& d, const uint8_t* bytes, int count, std::string& data) {
  for (int i = 0; i < count; ++i) {
    const uint8_t byte = bytes[i];
    if (d.pending > 0) {
      if ((byte & 0xC0) == 0x80) {
        d.codePoint = (d.codePoint << 6) | (byte & 0x3F);
        ++d.length;
        if (--d.pending == 0) Finish(d, data);
        continue;
      }
      d = Utf8Decoder{};  // cut off: this byte starts afresh
    }
    // Stray continuation bytes and 0xF8 to 0xFF match no branch and vanish.
    if (byte < 0x80) {
      data += static_cast<char>(byte);
    } else if ((byte & 0xE0) == 0xC0) {
      d = {static_cast<uint32_t>(byte & 0x1F), 1, 1};
    } else if ((byte & 0xF0) == 0xE0) {
      d = {static_cast<uint32_t>(byte & 0x0F), 2, 1};
    } else if ((byte & 0xF8) == 0xF0) {
      d = {static_cast<uint32_t>(byte & 0x07), 3, 1};
    }
  }
}
