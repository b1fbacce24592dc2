// Any six bytes read as a 48-bit real store back as the same bytes (or as six
// zeros when the exponent is 0), and any double stores within half a unit of
// the last place, clamped or flushed to zero at the ends of the range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/float48.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  uint8_t stored[6];
  double value = GetFloat48(data);
  PutFloat48(stored, value);
  static const uint8_t zero[6] = {};
  if (std::memcmp(stored, data[0] ? data : zero, 6) != 0) std::abort();

  if (size < 6 + sizeof(double)) return 0;
  double any;
  std::memcpy(&any, data + 6, sizeof any);
  PutFloat48(stored, any);
  double back = GetFloat48(stored);
  double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
  if (std::isnan(any)) {
    if (back != 0.0) std::abort();
  } else if (std::fabs(any) >= largest) {
    if (std::fabs(back) != largest) std::abort();
  } else if (std::fabs(any) < std::ldexp(1.0, -128)) {
    if (back != 0.0 && std::fabs(back) != std::ldexp(1.0, -128)) std::abort();
  } else if (std::fabs(back - any) > std::fabs(any) * std::ldexp(1.0, -40)) {
    std::abort();
  }
  return 0;
}
