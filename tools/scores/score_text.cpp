#include "tools/scores/score_text.h"

#include <charconv>
#include <cstring>
#include <ctime>

#include "common/cp437_char.h"

namespace {

// A code page 437 character is at most 3 bytes of UTF-8 (all of it lies
// below U+10000); its HTML escape at most 6 ("&quot;").
constexpr size_t kMostUtf8Bytes = 3, kMostHtmlBytes = 6;

// A byte's character in UTF-8 as the pages give it: a control byte is a
// blank. Returns the end of what it wrote.
char* PutPageCharacter(char* to, char byte) {
  const int length = Cp437PrintableToUtf8(uint8_t(byte), to);
  if (length > 0) return to + length;
  *to = ' ';
  return to + 1;
}

// Appends to out what put writes of text, given room for perByte bytes a
// byte of it: the text is written in place rather than character by
// character through the string.
template <typename Put>
void AppendInPlace(std::string& out, std::string_view text, size_t perByte, Put put) {
  const size_t start = out.size();
  out.resize(start + text.size() * perByte);
  char* to = out.data() + start;
  for (char byte : text) to = put(to, byte);
  out.resize(size_t(to - out.data()));
}

}  // namespace

std::string Cp437Utf8(std::string_view cp437) {
  std::string out;
  AppendCp437Utf8(out, cp437);
  return out;
}

void AppendCp437Utf8(std::string& out, std::string_view cp437) {
  AppendInPlace(out, cp437, kMostUtf8Bytes, PutPageCharacter);
}

namespace {

// The escape of a character HTML gives a meaning, or null.
const char* HtmlEntity(char32_t c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
  }
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (const char* entity = HtmlEntity(uint8_t(c))) out += entity;
    else out += c;
  }
  return out;
}

// The characters HTML escapes are all ASCII, and no byte of a longer UTF-8
// sequence is: escaping each character as it is converted is the same.
void AppendHtmlText(std::string& out, std::string_view cp437) {
  AppendInPlace(out, cp437, kMostHtmlBytes, [](char* to, char byte) {
    const char* entity = HtmlEntity(uint8_t(byte));
    if (!entity) return PutPageCharacter(to, byte);
    const size_t length = std::strlen(entity);
    std::memcpy(to, entity, length);
    return to + length;
  });
}

std::string TwoDecimals(double value) {
  char text[400];  // room for any double in fixed notation
  return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr);
}

std::string LocalTimestamp(std::time_t made) {
  std::tm local{};
  if (std::tm* t = std::localtime(&made)) local = *t;
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

