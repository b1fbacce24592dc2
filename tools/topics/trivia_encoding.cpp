#include "tools/topics/trivia_encoding.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace {

bool Unreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Well-formed UTF-8; with printable, also no control character.
bool GoodUtf8(std::string_view text, bool printable) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = int32_t(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
    if (printable && (c < 0x20 || (c >= 0x7F && c < 0xA0))) return false;
  }
  return true;
}

bool DecodeBase64(std::string_view text, std::string& out) {
  out.clear();
  if (text.size() % 4 != 0) return false;
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  for (size_t i = 0; i < text.size() - padding; ++i) {
    const int v = Base64Value(text[i]);
    if (v < 0) return false;
    bits = (bits << 6) | uint32_t(v);
    if (++count == 4) {
      out.push_back(char(bits >> 16));
      out.push_back(char(bits >> 8));
      out.push_back(char(bits));
      bits = 0;
      count = 0;
    }
  }
  if (count == 2) {
    out.push_back(char(bits >> 4));
  } else if (count == 3) {
    out.push_back(char(bits >> 10));
    out.push_back(char(bits >> 2));
  }
  return true;
}

// Percent escapes decoded; false for a character RFC 3986 would have escaped.
bool DecodeUrl3986(std::string_view text, std::string& out, bool& escaped) {
  out.clear();
  out.reserve(text.size());
  escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
      const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
      if (low < 0) return false;
      out.push_back(char(high * 16 + low));
      i += 2;
      escaped = true;
    } else if (Unreserved(c)) {
      out.push_back(c);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

FieldEncoding DetectFieldEncoding(std::string_view text) {
  // Which encodings the characters leave possible, before any decoding: most
  // fields of a plain set rule out both at their first blank.
  bool unreservedOnly = true, url = true, base64 = text.size() % 4 == 0;
  for (char c : text) {
    if (Unreserved(c)) continue;
    unreservedOnly = false;
    url = url && c == '%';
    base64 = base64 && (c == '+' || c == '/' || c == '=');
    if (!url && !base64) return FieldEncoding::Plain;
  }
  if (unreservedOnly) return FieldEncoding::Neutral;
  std::string decoded;
  bool escaped = false;
  if (url && DecodeUrl3986(text, decoded, escaped) && escaped && GoodUtf8(decoded, false))
    return FieldEncoding::Url3986;
  if (base64 && DecodeBase64(text, decoded) && GoodUtf8(decoded, true)) return FieldEncoding::Base64;
  return FieldEncoding::Plain;
}

bool DecodeTriviaField(std::string_view text, TriviaEncoding encoding, std::string& out) {
  bool escaped = false;
  switch (encoding) {
    case TriviaEncoding::Base64:
      return DecodeBase64(text, out) && GoodUtf8(out, false);
    case TriviaEncoding::Url3986:
      return DecodeUrl3986(text, out, escaped) && GoodUtf8(out, false);
    case TriviaEncoding::Plain:
      break;
  }
  out.assign(text);
  return true;
}

const char* TriviaEncodingName(TriviaEncoding encoding) {
  switch (encoding) {
    case TriviaEncoding::Base64:
      return "base64";
    case TriviaEncoding::Url3986:
      return "url3986";
    case TriviaEncoding::Plain:
      break;
  }
  return "plain text";
}
