#include "pc/utf8_codec.h"

#include "pc/cp437.h"

namespace {

bool StaysControl(uint8_t byte) {
  return byte == 0x00 || byte == 0x07 || byte == 0x08 || byte == 0x0A || byte == 0x0D ||
         byte == 0x1B;
}

// Overlong forms, surrogates and code points past U+10FFFF are not
// characters.
bool IsCharacter(const Utf8Decoder& d) {
  const uint32_t c = d.codePoint;
  const bool overlong = (d.length == 2 && c < 0x80) || (d.length == 3 && c < 0x800) ||
                        (d.length == 4 && c < 0x10000);
  return !overlong && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

void Finish(Utf8Decoder& d, std::string& data) {
  if (IsCharacter(d)) {
    const int ch = UnicodeToCp437(static_cast<char32_t>(d.codePoint));
    if (ch >= 0x80) data += static_cast<char>(ch);
  }
  d = Utf8Decoder{};
}

// A lead byte begins a character of two to four bytes; false for any other
// byte above 7Fh.
bool Begin(Utf8Decoder& d, uint8_t byte) {
  if ((byte & 0xE0) == 0xC0) {
    d = {static_cast<uint32_t>(byte & 0x1F), 1, 1};
  } else if ((byte & 0xF0) == 0xE0) {
    d = {static_cast<uint32_t>(byte & 0x0F), 2, 1};
  } else if ((byte & 0xF8) == 0xF0) {
    d = {static_cast<uint32_t>(byte & 0x07), 3, 1};
  } else {
    return false;
  }
  return true;
}

// A continuation byte added; true when the character is complete.
bool Continue(Utf8Decoder& d, uint8_t byte) {
  d.codePoint = (d.codePoint << 6) | (byte & 0x3F);
  ++d.length;
  return --d.pending == 0;
}

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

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
      if (IsContinuation(byte)) {
        if (Continue(d, byte)) Finish(d, data);
        continue;
      }
      d = Utf8Decoder{};  // cut off: this byte starts afresh
    }
    if (byte < 0x80) {
      data += static_cast<char>(byte);
    } else {
      Begin(d, byte);
    }
  }
}

bool Utf8TextToCp437(std::string_view text, std::string& cp437) {
  std::string out;
  Utf8Decoder d;
  for (char c : text) {
    const uint8_t byte = static_cast<uint8_t>(c);
    if (d.pending > 0) {
      if (!IsContinuation(byte)) return false;
      if (!Continue(d, byte)) continue;
      if (!IsCharacter(d)) return false;
      const int ch = UnicodeToCp437(static_cast<char32_t>(d.codePoint));
      out += ch >= 0 ? static_cast<char>(ch) : '?';
      d = Utf8Decoder{};
    } else if (byte < 0x80) {
      out += c;
    } else if (!Begin(d, byte)) {
      return false;
    }
  }
  if (d.pending > 0) return false;
  cp437 = out;
  return true;
}
