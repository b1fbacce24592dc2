#include "topic_maker/topic_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/io_error.h"
#include "common/record_file.h"
#include "pc/dos_files.h"

namespace {
constexpr size_t kRecordSize = TopicLayout::RecordSize;

// Closes what is open, removes the unfinished copy and ends the program.
[[noreturn]] void DeletionFailed(int error, std::string_view fileName, int source, int copy) {
  if (source >= 0) DosClose(source);
  if (copy >= 0) DosClose(copy);
  DosErase(kTempTopicFileName);
  FatalIoError(error, fileName);
}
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
  RecordFile file;
  RecordFileOpenForReading(file, kTopicFileName, kRecordSize);
  const int count = RecordFileCount(file);
  std::vector<uint8_t> bytes(size_t(std::max(count, record + 1)) * kRecordSize, 0);
  for (int j = 0; j < count; ++j) RecordFileRead(file, j, bytes.data() + size_t(j) * kRecordSize);
  RecordFileClose(file);
  std::memcpy(bytes.data() + size_t(record) * kRecordSize, topic.bytes, kRecordSize);
  ReplaceFile(kTopicFileName, bytes.data(), bytes.size());
}

void TopicFileRewrite(int record, const Topic& topic) {
  if (record >= 0) ReplaceTopicRecord(record, topic);
}

void TopicFileAppend(const Topic& topic) { ReplaceTopicRecord(TopicFileCount(), topic); }

void TopicFileDelete(int record, Topic& buffer) {
  int source = -1, copy = -1;
  int error = DosOpen(kTopicFileName, DosAccess::Read, &source);
  if (error != 0) DeletionFailed(error, kTopicFileName, -1, -1);
  // Created new even when an earlier run left one behind: never appended to.
  error = DosCreate(kTempTopicFileName, &copy);
  if (error != 0) DeletionFailed(error, kTempTopicFileName, source, -1);
  int64_t size = 0;
  error = DosFileSize(source, &size);
  if (error != 0) DeletionFailed(error, kTopicFileName, source, copy);
  const int count = int(size / int64_t(kRecordSize));
  for (int j = 0; j < count; ++j) {
    size_t got = 0;
    error = DosSeek(source, int64_t(j) * int64_t(kRecordSize));
    if (error == 0) error = DosRead(source, buffer.bytes, kRecordSize, &got);
    if (error == 0 && got != kRecordSize) error = DosError::DiskRead;
    if (error != 0) DeletionFailed(error, kTopicFileName, source, copy);
    if (j == record) continue;
    error = DosWrite(copy, buffer.bytes, kRecordSize);
    if (error != 0) DeletionFailed(error, kTempTopicFileName, source, copy);
  }
  // On disk before the rename, so a crash never leaves the name on a cut file.
  error = DosCommit(copy);
  if (error != 0) DeletionFailed(error, kTempTopicFileName, source, copy);
  error = DosClose(copy);
  copy = -1;
  if (error != 0) DeletionFailed(error, kTempTopicFileName, source, -1);
  DosClose(source);
  error = DosRename(kTempTopicFileName, kTopicFileName);
  if (error != 0) DeletionFailed(error, kTopicFileName, -1, -1);
}
