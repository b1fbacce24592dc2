#include "tools/topics/cp437_text.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>

#include "common/cp437_char.h"
#include "tools/topics/byte_words.h"

namespace {

std::string CodePointName(UChar32 c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
  std::string glyph;
  // Only a glyph that prints as itself is shown: no control, format (such as a
  // direction override) or line separator character reaches the terminal.
  if (u_isprint(c) && c != 0x2028 && c != 0x2029) {
    char bytes[4];
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, c);
    glyph.assign(bytes, size_t(length));
    return glyph + " (" + code + ")";
  }
  return code;
}

// Any script to Latin letters, then Latin to plain ASCII: ICU's own rules
// for the nearest unaccented form ("ß" is "ss", "“" is "\"").
const icu::Transliterator* AsciiTransliterator() {
  // Built on the first call and kept for the life of the program. A failed creation is kept too,
  // as null, and ClosestAscii then answers "?" for every character.
  static std::unique_ptr<icu::Transliterator> instance = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
        "Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) t.reset();
    return t;
  }();
  return instance.get();
}

// The closest printable ASCII of one character; "?" when there is none.
std::string ClosestAscii(UChar32 c) {
  std::string result;
  if (const icu::Transliterator* t = AsciiTransliterator()) {
    icu::UnicodeString text(c);
    static std::mutex oneAtATime;  // an ICU transliterator is not for several threads at once
    const std::lock_guard<std::mutex> lock(oneAtATime);
    t->transliterate(text);
    std::string utf8;
    text.toUTF8String(utf8);
    for (char ch : utf8)
      if (ch >= 0x20 && ch < 0x7F) result.push_back(ch);
  }
  return result.empty() ? "?" : result;
}

}  // namespace

void LoadTransliteration() { AsciiTransliterator(); }

bool Utf8ToCp437(std::string_view utf8, bool transliterate, std::string& out,
                 std::string& error) {
  out.clear();
  error.clear();
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  const int32_t length = int32_t(utf8.size());
  for (int32_t i = 0; i < length;) {
    if (s[i] >= 0x20 && s[i] < 0x7F) {  // printable ASCII is itself in code page 437
      const int32_t start = i;
      while (i + 8 <= length && !ByteWords::NotPrintable(ByteWords::Load(utf8.data() + i))) i += 8;
      while (i < length && s[i] >= 0x20 && s[i] < 0x7F) ++i;
      out.append(utf8.data() + start, size_t(i - start));
      continue;
    }
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      if (error.empty()) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "%02Xh", unsigned(s[start]));
        error = std::string("invalid UTF-8 (byte ") + byte + ")";
      }
      out.push_back('?');
      continue;
    }
    int byte = Cp437FromUnicode(char32_t(c));
    if (byte >= 0) {
      out.push_back(char(byte));
      continue;
    }
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    if (transliterate && !control) {
      out += ClosestAscii(c);
      continue;
    }
    if (error.empty()) {
      error = control ? "control character " + CodePointName(c) + " is not allowed"
                      : "character " + CodePointName(c) + " has no code page 437 form";
    }
    out.push_back('?');
  }
  return error.empty();
}

std::string Cp437ToUtf8(std::string_view cp437) { return Cp437TextToUtf8(cp437); }

std::string DisplayText(std::string_view utf8) {
  std::string cp437, error;
  // The result and the error are ignored on purpose, since the output is complete with "?" in the
  // failed places.
  Utf8ToCp437(utf8, true, cp437, error);
  return Cp437ToUtf8(cp437);
}
