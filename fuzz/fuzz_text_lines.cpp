// Whatever bytes a text file holds, its lines are at most 255 characters and
// hold no line end or Ctrl-Z, and writing them with CR LF reads them back the
// same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  SplitTextLines(std::string_view(reinterpret_cast<const char*>(data), size), lines);
  std::string written;
  for (const std::string& line : lines) {
    if (line.size() > kTextLineMax) std::abort();
    if (line.find_first_of(std::string_view("\r\n\x1A", 3)) != std::string::npos) std::abort();
    written += line + "\r\n";
  }
  std::vector<std::string> again;
  SplitTextLines(written, again);
  if (again != lines) std::abort();
  return 0;
}
