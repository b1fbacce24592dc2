// Whatever a trivia set holds, the import ends with a result or an error,
// and every topic it makes keeps the topic file's rules.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/topics/open_trivia.h"
#include "common/topic_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenTriviaResult result;
  std::string error;
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  if (!ReadOpenTrivia(json, OpenTriviaOptions{size % 2 == 1}, result, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::vector<std::string> problems;
  for (size_t i = 0; i < result.topics.size(); ++i)
    CheckTopicRecord(*result.topics[i], int(i + 1), "", problems);
  if (!problems.empty()) std::abort();
  return 0;
}
