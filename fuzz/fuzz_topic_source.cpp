// Whatever a topic source holds, the reader never fails silently, and a
// source it accepts gives a topic that keeps the topic file's rules and whose
// exported source reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/topic_file_check.h"
#include "tools/topics/topic_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto topic = std::make_unique<Topic>();
  std::vector<std::string> problems;
  const bool ok = ReadTopicSource("f.txt", text, SourceOptions{}, *topic, problems);
  if (ok != problems.empty()) std::abort();
  if (!ok) return 0;
  CheckTopicRecord(*topic, 1, "", problems);
  if (!problems.empty()) std::abort();
  auto again = std::make_unique<Topic>();
  if (!ReadTopicSource("g.txt", WriteTopicSource(*topic), SourceOptions{}, *again, problems))
    std::abort();
  if (std::memcmp(topic->bytes, again->bytes, sizeof topic->bytes) != 0) std::abort();
  return 0;
}
