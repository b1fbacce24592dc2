/*
 * Lays the topics end to end as fixed-size records in one buffer, so the file holds count times
 * RecordSize bytes.
 */
#include "tests/support/topic_file_writer.h"

#include <cstring>
#include <vector>

#include "files/file_replace.h"

void WriteTopicFile(std::string_view name, const Topic* topics, size_t count) {
  std::vector<uint8_t> data(count * TopicLayout::RecordSize);
  for (size_t i = 0; i < count; ++i)
    std::memcpy(data.data() + i * TopicLayout::RecordSize, topics[i].bytes,
                TopicLayout::RecordSize);
  ReplaceFile(name, data.data(), data.size());
}
