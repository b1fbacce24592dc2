/*
 * Turns the text of settings and drop-file lines into numbers and names. The strict parsers report
 * failure through their result and leave the output untouched; the field readers built on them
 * trim blanks first and turn failure into 0. Minute counts take a separate path that caps long
 * numbers, so a huge one ends as the largest count and not as 0.
 */
#include "door/dropfile_fields.h"

#include <algorithm>
#include <limits>

// The result is a view into the caller's characters and must not outlive them; tabs and NUL bytes
// are kept.
std::string_view TrimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

bool ParseDecimal(std::string_view text, int32_t* value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  int64_t number = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    number = number * 10 + (ch - '0');
    // Lets 2147483648 through because the sign is applied later: with a minus it is the lowest
    // 32-bit value, without one the check below refuses it. Stopping here also keeps long digit
    // strings from overflowing 64 bits.
    if (number > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (negative) number = -number;
  if (number > std::numeric_limits<int32_t>::max()) return false;
  *value = static_cast<int32_t>(number);
  return true;
}

bool ParseHex(std::string_view text, uint32_t* value) {
  if (text.empty()) return false;
  uint64_t number = 0;
  for (char ch : text) {
    int digit;
    if (ch >= '0' && ch <= '9') {
      digit = ch - '0';
    } else if (ch >= 'A' && ch <= 'F') {
      digit = ch - 'A' + 10;
    } else if (ch >= 'a' && ch <= 'f') {
      digit = ch - 'a' + 10;
    } else {
      return false;
    }
    number = number * 16 + digit;
    if (number > std::numeric_limits<uint32_t>::max()) return false;
  }
  *value = static_cast<uint32_t>(number);
  return true;
}

int32_t FieldNumber(std::string_view text) {
  int32_t value = 0;
  return ParseDecimal(TrimBlanks(text), &value) ? value : 0;
}

uint32_t FieldRate(std::string_view text) {
  return static_cast<uint32_t>(std::max<int32_t>(0, FieldNumber(text)));
}

int16_t ClampMinutes(int64_t minutes) {
  if (minutes > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (minutes < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(minutes);
}

int64_t FieldCount(std::string_view text) {
  constexpr int64_t kLargest = 1'000'000'000'000;
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  int64_t number = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return 0;
    // Capping at each digit keeps the product within 64 bits while the remaining characters are
    // still checked, so a long number with a stray letter gives 0.
    number = std::min(kLargest, number * 10 + (ch - '0'));
  }
  return negative ? -number : number;
}

int16_t FieldMinutes(std::string_view text) { return ClampMinutes(FieldCount(text)); }

void SplitName(std::string_view text, std::string* first, std::string* last) {
  size_t blank = text.find(' ');
  *first = std::string(text.substr(0, blank));
  // Cleared before the early return, so a one-word name leaves no old last name behind.
  last->clear();
  if (blank == std::string_view::npos) return;
  for (char ch : text.substr(blank + 1)) {
    if (ch != ' ') last->push_back(ch);
  }
}
