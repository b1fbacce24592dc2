#pragma once
// The texts of a page's figures, remembered for the last figure met in each
// of a few thousand slots. A month's averages and scores come of right
// answers out of all answers, which most players share with many others,
// and making the text of one (the game's text of an average, a number as
// JSON writes it) costs more than all else a page does for a player.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

struct ValueTexts {
  struct Slot {
    bool made = false;
    uint64_t bits = 0;  // the value's, so that each value has its own text
    std::string text;
  };
  static constexpr int kSlotBits = 12;
  std::vector<Slot> slots = std::vector<Slot>(size_t(1) << kSlotBits);
};

// The text make(value) gives, made only when value's slot holds another.
template <typename Make>
const std::string& ValueText(ValueTexts& texts, double value, Make make) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  // Fibonacci hashing, whose top bits mix all of the value's.
  ValueTexts::Slot& slot = texts.slots[size_t(bits * 0x9E3779B97F4A7C15ull >> (64 - ValueTexts::kSlotBits))];
  if (!slot.made || slot.bits != bits) {
    slot.made = true;
    slot.bits = bits;
    slot.text = make(value);
  }
  return slot.text;
}

// The game's text of a month's average (PercentText).
const std::string& AverageText(ValueTexts& texts, double average);
