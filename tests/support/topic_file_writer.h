#pragma once
// Topic files for tests, fuzz seeds and benchmarks: the topics written as a
// whole topic file, replacing it (the topic maker's own writes go through
// its editor, not this).
#include <cstddef>
#include <string_view>

#include "common/topic_record.h"

void WriteTopicFile(std::string_view name, const Topic* topics, size_t count);
