#include "tools/topics/progress_guard.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "common/player_layout.h"
#include "common/topic_record.h"
#include "tools/topics/cp437_text.h"
#include "host_files/tool_files.h"
#include "common/topic_file_check.h"

namespace fs = std::filesystem;

namespace {

bool SameNameNoCase(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != b[i]) return false;
  }
  return true;
}

// The player file in the directory, found as DOS finds names; empty when none.
std::string PlayerFileBeside(const fs::path& topicFile) {
  fs::path directory = topicFile.parent_path();
  if (directory.empty()) directory = ".";
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
    if (SameNameNoCase(it->path().filename().string(), kPlayerFileName)) return it->path().string();
  return "";
}

// Rows of the answered map that hold any answer, over all players.
std::vector<bool> RowsWithProgress(std::string_view players) {
  std::vector<bool> rows(PlayerLayout::MapRows, false);
  for (size_t at = 0; at + kPlayerRecordSize <= players.size(); at += kPlayerRecordSize)
    for (size_t row = 0; row < PlayerLayout::MapRows; ++row) {
      const char* map =
          players.data() + at + PlayerLayout::AnsweredMap + row * PlayerLayout::MapRow;
      rows[row] = rows[row] || std::any_of(map, map + PlayerLayout::MapRow,
                                           [](char b) { return uint8_t(b) != kNotAnswered; });
    }
  return rows;
}

std::unique_ptr<Topic> RecordAt(std::string_view bytes, size_t k) {
  auto topic = std::make_unique<Topic>();
  std::memcpy(topic->bytes, bytes.data() + k * TopicLayout::RecordSize, TopicLayout::RecordSize);
  ClearMeaninglessBytes(*topic);
  return topic;
}

// The new record holds the old one's questions at their places.
bool KeepsQuestions(const Topic& before, const Topic& after) {
  const int count = std::min<int>(TopicQuestionCount(before), TopicLayout::MaxQuestions);
  if (TopicQuestionCount(after) < count) return false;
  const size_t from = TopicLayout::Questions;
  return std::memcmp(before.bytes + from, after.bytes + from,
                     size_t(count) * QuestionLayout::RecordSize) == 0;
}

}  // namespace

bool FindDisplacedProgress(const std::string& path, std::string_view newBytes,
                           std::vector<std::string>& displaced, std::string& error) {
  displaced.clear();
  const fs::path target(path);
  if (!SameNameNoCase(target.filename().string(), kTopicFileName) || !PathExists(path)) return true;
  const std::string playerFile = PlayerFileBeside(target);
  if (playerFile.empty()) return true;
  std::string players, old;
  if (!ReadInputFile(playerFile, players, error) || !ReadInputFile(path, old, error)) return false;
  const std::vector<bool> rows = RowsWithProgress(players);
  const size_t oldCount = old.size() / TopicLayout::RecordSize;
  const size_t newCount = newBytes.size() / TopicLayout::RecordSize;
  for (size_t k = 0; k < oldCount && k < rows.size(); ++k) {
    if (!rows[k]) continue;
    auto before = RecordAt(old, k);
    if (k < newCount && KeepsQuestions(*before, *RecordAt(newBytes, k))) continue;
    displaced.push_back(std::to_string(k + 1) + " \"" + Cp437ToUtf8(TopicName(*before)) + "\"");
  }
  return true;
}
