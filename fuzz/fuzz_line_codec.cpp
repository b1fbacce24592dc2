// The caller's bytes through telnet, the character-set test and UTF-8: never
// more out than in plus what was held back, whatever the bytes and however
// the reads cut them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pc/line_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  setenv("QUIZALMA_TELNET", data[0] & 1 ? "on" : "off", 1);
  setenv("QUIZALMA_CHARSET", data[0] & 2 ? "auto" : "utf8", 1);
  LineCodec codec;
  std::string notice, start;
  LineCodecChoose(codec, false, notice);
  LineCodecStart(codec, start);
  size_t at = 1;
  while (at < size) {
    const size_t count = std::min<size_t>(size - at, 1 + data[at] % 7);
    std::string out, reply;
    const int held = LineCodecHeld(codec);
    LineCodecDecode(codec, data + at, static_cast<int>(count), out, reply);
    if (out.size() > count + static_cast<size_t>(held)) abort();
    std::string wire;
    LineCodecEncode(codec, data + at, static_cast<int>(count), wire);
    if (wire.size() > 6 * count) abort();
    at += count;
  }
  return 0;
}
