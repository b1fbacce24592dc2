#include "tools/scores/score_text.h"

#include <bit>
#include <charconv>
#include <ctime>

#include "common/cp437_char.h"
#include "game/number_text.h"

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Cp437Utf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char byte : cp437) {
    const char32_t c = Cp437PrintableToUnicode(uint8_t(byte));
    AppendUtf8(out, c == 0 ? U' ' : c);
  }
  return out;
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
  for (char byte : cp437) {
    const char32_t c = Cp437PrintableToUnicode(uint8_t(byte));
    if (const char* entity = HtmlEntity(c)) out += entity;
    else AppendUtf8(out, c == 0 ? U' ' : c);
  }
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

const std::string& AverageText(AverageTexts& texts, double average) {
  const uint64_t bits = std::bit_cast<uint64_t>(average);
  // Fibonacci hashing, whose top bits mix all of the value's.
  AverageTexts::Slot& slot = texts.slots[size_t(bits * 0x9E3779B97F4A7C15ull >> (64 - AverageTexts::kSlotBits))];
  if (!slot.made || slot.bits != bits) slot = {true, bits, PercentText(average)};
  return slot.text;
}
