/*
 * Checks the six-byte floating-point format by storing doubles with PutFloat48 and reading them
 * back with GetFloat48. Byte 0 holds the exponent plus 129, with 0 meaning the value zero; the top
 * bit of byte 5 is the sign, and the other 39 bits are the fraction below a leading 1 that is not
 * stored. Known encodings fix the layout, and the later tests cover rounding and both ends of the
 * range.
 */
#include "common/float48.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {
using Bytes = std::array<uint8_t, 6>;

Bytes Stored(double value) {
  Bytes bytes;
  // The filler makes a byte that PutFloat48 leaves unwritten show up in the comparison.
  bytes.fill(0xAA);
  PutFloat48(bytes.data(), value);
  return bytes;
}

struct Encoding {
  double value;
  Bytes bytes;
};

TEST(Float48, StoresAndReadsTheKnownValuesExactly) {
  // For example 100 = 1.5625 * 2^6: the exponent byte is 129 + 6 = 0x87 and the fraction 0.5625 *
  // 128 = 0x48. For -0.75 = -1.5 * 2^-1 the bytes are 0x80 and 0x40 plus the sign bit, 0xC0.
  const Encoding cases[] = {
      {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {100.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
      {10.0, {0x84, 0x00, 0x00, 0x00, 0x00, 0x20}},
      {-0.75, {0x80, 0x00, 0x00, 0x00, 0x00, 0xC0}},
      {-0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
  };
  for (const Encoding& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Stored(c.value), c.bytes);
    // Negative zero passes too, since 0.0 and -0.0 compare equal.
    EXPECT_EQ(GetFloat48(c.bytes.data()), c.value);
  }
}

TEST(Float48, ReadsExponentZeroAsZeroWhateverTheOtherBytes) {
  const Bytes garbage[] = {{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}};
  for (const Bytes& bytes : garbage) EXPECT_EQ(GetFloat48(bytes.data()), 0.0);
}

TEST(Float48, RoundTripsWithinHalfAUnitOfTheLastPlace) {
  const double values[] = {200.0 / 3, 100.0 / 3, 1e-30, -1e30, 0.1, 5241.0 / 7};
  for (double value : values) {
    SCOPED_TRACE(value);
    Bytes bytes = Stored(value);
    double back = GetFloat48(bytes.data());
    // Half a unit of the last place is 2^-40 times the value's power of two, which is at most the
    // value's own size.
    EXPECT_LE(std::fabs(back - value), std::fabs(value) * std::ldexp(1.0, -40));
    // A value already rounded must not move when it is stored again.
    EXPECT_EQ(Stored(back), bytes);
  }
}

TEST(Float48, KeepsValuesWithFewBinaryDigitsExactly) {
  const double values[] = {75.0, -3.5, 12.5, 87.5, 0.5, 1.0 + std::ldexp(1.0, -39)};
  for (double value : values) EXPECT_EQ(GetFloat48(Stored(value).data()), value);
}

TEST(Float48, RoundsToNearestAndTiesToTheEvenFraction) {
  // With 39 fraction bits this is the distance between neighbouring stored values from 1 to 2.
  const double ulp = std::ldexp(1.0, -39);
  struct Case {
    double value, stored;
  } cases[] = {
      {1.0 + ulp / 2, 1.0},                              // tie, even stays
      {1.0 + 3 * ulp / 2, 1.0 + 2 * ulp},                // tie, odd goes up
      {1.0 + ulp / 2 + std::ldexp(1.0, -52), 1.0 + ulp}, // just above the tie
      {1.0 + ulp / 2 - std::ldexp(1.0, -52), 1.0},       // just below the tie
      {2.0 - std::ldexp(1.0, -45), 2.0},                 // carries into the exponent
      {-(1.0 + 3 * ulp / 2), -(1.0 + 2 * ulp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(GetFloat48(Stored(c.value).data()), c.stored);
  }
}

TEST(Float48, ClampsValuesTooLargeToTheLargestOfTheirSign) {
  const Bytes largest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  const Bytes mostNegative = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(Stored(1e300), largest);
  EXPECT_EQ(Stored(std::numeric_limits<double>::infinity()), largest);
  EXPECT_EQ(Stored(-1e300), mostNegative);
  // 2^127 would need exponent byte 129 + 127 = 256, one more than a byte holds; 2^126 on the next
  // line just fits as 0xFF.
  EXPECT_EQ(Stored(std::ldexp(1.0, 127)), largest);
  EXPECT_EQ(Stored(std::ldexp(1.0, 126)), (Bytes{0xFF, 0, 0, 0, 0, 0}));
}

TEST(Float48, StoresValuesBelowTheSmallestExponentAsZero) {
  const Bytes zero = {0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Stored(1e-40), zero);
  EXPECT_EQ(Stored(-std::ldexp(1.0, -129)), zero);
  EXPECT_EQ(Stored(std::numeric_limits<double>::denorm_min()), zero);
  EXPECT_EQ(Stored(std::numeric_limits<double>::quiet_NaN()), zero);
  // The smallest exponent byte is 129 - 128 = 1; 2^-129 would need 0, which already means zero.
  EXPECT_EQ(Stored(std::ldexp(1.0, -128)), (Bytes{0x01, 0, 0, 0, 0, 0}));
}
}  // namespace
