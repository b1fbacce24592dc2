#pragma once
// The 48-bit floating format of stored percentages and averages: byte 0 the
// exponent biased by 129 (0 means 0.0 whatever the other bytes), bytes 1-5
// the 39-bit fraction, least significant first, bit 7 of byte 5 the sign;
// value = (1 + m / 2^39) * 2^(e - 129).
#include <cstdint>

constexpr int kFloat48Size = 6;

double GetFloat48(const uint8_t* p);
// Rounds to the nearest representable value, a tie to the even fraction;
// values below 2^-128 become 0.0, values too large the largest of their sign,
// NaN 0.0.
void PutFloat48(uint8_t* p, double value);
