/*
 * Each call opens the record file afresh and writes one record.
 */
#include "tests/support/record_writes.h"

#include "files/record_file.h"

void WriteRecord(std::string_view name, size_t recordSize, int index, const uint8_t* record) {
  RecordFile file;
  RecordFileOpen(file, name, recordSize);
  RecordFileWrite(file, index, record);
}

void AppendRecord(std::string_view name, size_t recordSize, const uint8_t* record) {
  RecordFile file;
  RecordFileOpen(file, name, recordSize);
  // Indexes start at 0, so the count is the next free index.
  RecordFileWrite(file, RecordFileCount(file), record);
}
