#pragma once
// Eight bytes of a text looked at at once (the long texts of whole trivia
// dumps pass through several such scans): each function gives a word whose
// byte k has its top bit (80h) set exactly where byte k of the text matches.
#include <cstdint>
#include <cstring>

namespace ByteWords {

constexpr uint64_t kOnes = 0x0101010101010101ull, kTops = 0x8080808080808080ull,
                   kLows = 0x7F7F7F7F7F7F7F7Full;

// The eight bytes at text, the first in the lowest byte (as x86 loads them).
inline uint64_t Load(const char* text) {
  uint64_t word;
  std::memcpy(&word, text, sizeof word);
  return word;
}

// Bytes equal to c.
inline uint64_t Equal(uint64_t word, char c) {
  const uint64_t x = word ^ (kOnes * uint8_t(c));
  return ~(((x & kLows) + kLows) | x | kLows);
}

// Bytes of 80h and above.
inline uint64_t High(uint64_t word) { return word & kTops; }

// Bytes other than printable ASCII (20h to 7Eh).
inline uint64_t NotPrintable(uint64_t word) {
  const uint64_t below = ~((word & kLows) + kOnes * 0x60) & kTops;  // under 20h, or high
  return (word | below | Equal(word, 0x7F)) & kTops;
}

// Bytes "A" to "Z" of a word without high bytes.
inline uint64_t Upper(uint64_t word) {
  return ((word + kOnes * (0x80 - 'A')) & ~(word + kOnes * (0x80 - 'Z' - 1))) & kTops;
}

}  // namespace ByteWords
