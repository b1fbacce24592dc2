#pragma once
// Files of fixed-size records: no header, record k at byte k x size, the count
// is the file size divided by the record size. Each call opens the file,
// does its work and closes it again. Any input/output error is fatal.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "files/file_replace.h"  // ReplaceFile, which record files are replaced whole with

bool RecordFileExists(std::string_view name);  // can be opened for reading
// False only when the directory holds no file of that name; a file that is
// there but cannot be opened is the fatal input/output error, so that it is
// never taken for missing and replaced.
bool RecordFilePresent(std::string_view name);
// A record cut by a kill while it was appended is a tail shorter than a
// record, which no count includes; this removes it (opening the file for
// writing only when there is one).
void DropCutRecord(std::string_view name, size_t recordSize);
int RecordCount(std::string_view name, size_t recordSize);
void ReadRecord(std::string_view name, size_t recordSize, int index, uint8_t* record);
// Replaced by an empty file (ReplaceFile).
void RecreateEmpty(std::string_view name);

// An open record file for a sequence of record accesses (ranking all players).
// It closes itself at the end of its scope; a close that fails there is the
// fatal input/output error, as in RecordFileClose. While a fatal error ends
// the program through the scope, the handle is closed without a report, so
// that the first error is the one reported.
struct RecordFile {
  int handle = -1;
  size_t recordSize = 0;
  std::string name;  // for the error report

  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile() noexcept(false);
};
void RecordFileOpen(RecordFile& file, std::string_view name, size_t recordSize);
// For reading only, so that a read-only file serves as well.
void RecordFileOpenForReading(RecordFile& file, std::string_view name, size_t recordSize);
int RecordFileCount(RecordFile& file);
void RecordFileRead(RecordFile& file, int index, uint8_t* record);
// count records from first on in one read; any of them not there whole is a
// read error.
void RecordFileReadRun(RecordFile& file, int first, int count, uint8_t* records);
// Calls visit with the bytes [offset, offset + length) of each record and its
// number, in file order, until visit returns false. Returns the number of the
// record visit stopped at, or the record count when it never did. The slice
// is valid only during the call. The records are read whole, about 128 KiB
// at a time into one buffer. A record not there whole (the file cut meanwhile)
// is a read error.
int RecordFileVisitSlices(RecordFile& file, size_t offset, size_t length,
                          const std::function<bool(int, const uint8_t*)>& visit);
void RecordFileWrite(RecordFile& file, int index, const uint8_t* record);
// What was written reaches the disk before this returns.
void RecordFileCommit(RecordFile& file);
// Closes the file before the end of its scope (before it is replaced).
void RecordFileClose(RecordFile& file);
