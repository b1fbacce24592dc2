/*
 * Clamps the length to the capacity in both directions, so neither copy leaves the field; the
 * capacity must not exceed 255, the most a length byte holds.
 */
#include "common/pstring.h"

#include <algorithm>
#include <cstring>

std::string GetPString(const uint8_t* field, size_t capacity) {
  size_t length = std::min<size_t>(field[0], capacity);
  return std::string(reinterpret_cast<const char*>(field + 1), length);
}

void PutPString(uint8_t* field, size_t capacity, std::string_view text) {
  size_t length = std::min(text.size(), capacity);
  field[0] = uint8_t(length);
  std::memcpy(field + 1, text.data(), length);
  std::memset(field + 1 + length, 0, capacity - length);
}
