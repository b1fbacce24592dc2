#include "topic_maker/topic_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/file_replace.h"
#include "files/record_file.h"
#include "pc/dos_files.h"

namespace {
constexpr size_t kRecordSize = TopicLayout::RecordSize;
}  // namespace

bool TopicFileExists() { return DosFileExists(kTopicFileName); }

void TopicFileCreateEmpty() { RecreateEmpty(kTopicFileName); }

int TopicFileCount() { return RecordCount(kTopicFileName, kRecordSize); }

void TopicFileRead(int record, Topic& topic) {
  ReadRecord(kTopicFileName, kRecordSize, record, topic.bytes);
}

// Written in place, a topic could be cut by a crash in the middle of its
// write (a killed program stops between pages of one write), leaving a record
// half old and half new or a cut one at the end. The whole file is replaced
// instead, through a new file committed and renamed over it: a crash leaves
// the old file or the new one. A cut record behind the last whole one is
// dropped, as every reader ignores it.
void ReplaceTopicRecord(int record, const Topic& topic) {
  std::vector<uint8_t> bytes;
  {
    RecordFile file;
    RecordFileOpenForReading(file, kTopicFileName, kRecordSize);
    const int count = RecordFileCount(file);
    bytes.assign(size_t(std::max(count, record + 1)) * kRecordSize, 0);
    for (int j = 0; j < count; ++j) RecordFileRead(file, j, bytes.data() + size_t(j) * kRecordSize);
  }
  std::memcpy(bytes.data() + size_t(record) * kRecordSize, topic.bytes, kRecordSize);
  ReplaceFile(kTopicFileName, bytes.data(), bytes.size());
}

void TopicFileRewrite(int record, const Topic& topic) {
  if (record >= 0) ReplaceTopicRecord(record, topic);
}

void TopicFileAppend(const Topic& topic) { ReplaceTopicRecord(TopicFileCount(), topic); }

// The copy is made through "TEMP.TOP" by the one replace routine: beside the
// topic file, committed to disk and renamed over it in one step.
void TopicFileDelete(int record, Topic& buffer) {
  std::vector<uint8_t> bytes;
  {
    RecordFile file;
    RecordFileOpenForReading(file, kTopicFileName, kRecordSize);
    const int count = RecordFileCount(file);
    bytes.reserve(size_t(count) * kRecordSize);
    for (int j = 0; j < count; ++j) {
      RecordFileRead(file, j, buffer.bytes);
      if (j != record) bytes.insert(bytes.end(), buffer.bytes, buffer.bytes + kRecordSize);
    }
  }
  ReplaceFile(kTopicFileName, bytes.data(), bytes.size(), kTempTopicFileName);
}
