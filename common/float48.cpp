#include "common/float48.h"

#include <cmath>

namespace {
constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kFractionMask = (uint64_t(1) << kFractionBits) - 1;

void PutFields(uint8_t* p, int exponent, uint64_t fraction, bool negative) {
  p[0] = uint8_t(exponent);
  for (int i = 1; i <= 5; ++i) p[i] = uint8_t(fraction >> (8 * (i - 1)));
  p[5] = uint8_t((p[5] & 0x7F) | (negative ? 0x80 : 0));
}
}  // namespace

double GetFloat48(const uint8_t* p) {
  if (p[0] == 0) return 0.0;
  uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | p[i];
  fraction &= kFractionMask;
  double magnitude = std::ldexp(1.0 + std::ldexp(double(fraction), -kFractionBits), p[0] - kBias);
  return (p[5] & 0x80) ? -magnitude : magnitude;
}

// Rounding is to nearest, a tie going to the even fraction (as the x87 does by
// default). A value whose rounded magnitude is below the smallest exponent
// (2^-128) is stored as 0.0; a value above the largest (or an infinity) is
// stored as the largest value of its sign. NaN has no encoding and is stored
// as 0.0.
void PutFloat48(uint8_t* p, double value) {
  if (value == 0.0 || std::isnan(value)) {
    PutFields(p, 0, 0, false);
    return;
  }
  bool negative = std::signbit(value);
  if (std::isinf(value)) {
    PutFields(p, 255, kFractionMask, negative);
    return;
  }
  int binaryExponent;
  double half = std::frexp(std::fabs(value), &binaryExponent);  // in [0.5, 1)
  // The 53 significant bits of the double as an integer in [2^52, 2^53).
  uint64_t significand = uint64_t(std::ldexp(half, 53));
  constexpr int kDropped = 53 - (kFractionBits + 1);
  constexpr uint64_t kHalfUlp = uint64_t(1) << (kDropped - 1);
  uint64_t kept = significand >> kDropped;
  uint64_t rest = significand & ((uint64_t(1) << kDropped) - 1);
  if (rest > kHalfUlp || (rest == kHalfUlp && (kept & 1))) ++kept;
  int exponent = binaryExponent - 1 + kBias;
  if (kept >> (kFractionBits + 1)) {  // rounded up to the next power of two
    kept >>= 1;
    ++exponent;
  }
  if (exponent < 1) {
    PutFields(p, 0, 0, false);
  } else if (exponent > 255) {
    PutFields(p, 255, kFractionMask, negative);
  } else {
    PutFields(p, exponent, kept & kFractionMask, negative);
  }
}
