/*
 * Replaces HTML character references by their UTF-8 characters in one pass from left to right.
 * DecodeHtmlEntities finds the text between "&" and ";", and ReferencedCharacter works out the
 * code point, from the digits or from libxml2's entity table.
 */
#include "tools/topics/html_entities.h"

#include <libxml/HTMLparser.h>
#include <unicode/utf8.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace {

// The character a reference body names ("eacute", "#233", "#xE9"), or -1.
long ReferencedCharacter(const std::string& body) {
  if (body.size() >= 2 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string digits = body.substr(hex ? 2 : 1);
    // Seven digits are enough for 1114111 (10FFFFh) and keep strtol far from overflow.
    if (digits.empty() || digits.size() > 7) return -1;
    for (char c : digits) {
      bool ok = hex ? std::isxdigit(static_cast<unsigned char>(c)) : (c >= '0' && c <= '9');
      if (!ok) return -1;
    }
    long c = std::strtol(digits.c_str(), nullptr, hex ? 16 : 10);
    // Zero, surrogates and values above 10FFFFh are refused, because U8_APPEND_UNSAFE does no
    // checking of its own.
    bool scalar = c > 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    return scalar ? c : -1;
  }
  if (body == "apos") return '\'';  // XML's, which HTML 4 lacks
  const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(body.c_str()));
  return entity ? long(entity->value) : -1;
}

}  // namespace

std::string DecodeHtmlEntities(std::string_view text) {
  constexpr size_t kLongestName = 10;  // "&thetasym;" is the longest HTML 4 name
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      size_t end = text.find(';', i + 1);
      if (end != std::string_view::npos && end - i - 1 <= kLongestName) {
        long c = ReferencedCharacter(std::string(text.substr(i + 1, end - i - 1)));
        if (c >= 0) {
          char bytes[4];
          int32_t length = 0;
          U8_APPEND_UNSAFE(bytes, length, UChar32(c));
          out.append(bytes, size_t(length));
          // The loop's ++i then steps over the ";". Decoded text is not scanned again, so
          // "&amp;lt;" becomes "&lt;" and not "<".
          i = end;
          continue;
        }
      }
    }
    out.push_back(text[i]);
  }
  return out;
}
