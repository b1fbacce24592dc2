/*
 * Reads and writes fixed-size records by turning a record number into a byte offset. Small helpers
 * work on an open handle; the functions that take a name open and close around them, while those
 * that take a RecordFile keep one handle across many calls. Errors carry the file name into the
 * fatal report, which is why RecordFile holds its own copy of it.
 */
#include "files/record_file.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "files/io_error.h"
#include "pc/dos_files.h"

namespace {
int OpenOrDie(std::string_view name, DosAccess access) {
  int handle = -1;
  CheckIo(DosOpen(name, access, &handle), name);
  return handle;
}

// The division drops a cut tail: 250 bytes of 100-byte records count as 2.
int CountOpen(int handle, size_t recordSize, std::string_view name) {
  int64_t size = 0;
  CheckIo(DosFileSize(handle, &size), name);
  return int(size / int64_t(recordSize));
}

// A record that is not there whole is a read error.
void ReadAt(int handle, size_t recordSize, int index, uint8_t* record, std::string_view name,
            int count = 1) {
  // Both factors are widened before multiplying, so an offset past 2 GiB does not overflow an int.
  CheckIo(DosSeek(handle, int64_t(index) * int64_t(recordSize)), name);
  const size_t wanted = recordSize * size_t(count);
  size_t got = 0;
  CheckIo(DosRead(handle, record, wanted, &got), name);
  // Reading past the end gives no error code, only fewer bytes, so the length has to be compared.
  if (got != wanted) FatalIoError(DosError::DiskRead, name);
}

void WriteAt(int handle, size_t recordSize, int index, const uint8_t* record,
             std::string_view name) {
  CheckIo(DosSeek(handle, int64_t(index) * int64_t(recordSize)), name);
  CheckIo(DosWrite(handle, record, recordSize), name);
}
}  // namespace

bool RecordFileExists(std::string_view name) {
  if (name.empty()) return false;
  int handle = -1;
  // Whatever the open error, the answer is false; use RecordFilePresent where a file that is
  // denied must not pass for a missing one.
  if (DosOpen(name, DosAccess::Read, &handle) != 0) return false;
  DosClose(handle);
  return true;
}

bool RecordFilePresent(std::string_view name) {
  int handle = -1;
  const int error = DosOpen(name, DosAccess::Read, &handle);
  if (error == DosError::FileNotFound) return false;
  CheckIo(error, name);
  CheckIo(DosClose(handle), name);
  return true;
}

int RecordCount(std::string_view name, size_t recordSize) {
  int handle = OpenOrDie(name, DosAccess::Read);
  int count = CountOpen(handle, recordSize, name);
  CheckIo(DosClose(handle), name);
  return count;
}

void ReadRecord(std::string_view name, size_t recordSize, int index, uint8_t* record) {
  int handle = OpenOrDie(name, DosAccess::Read);
  ReadAt(handle, recordSize, index, record, name);
  CheckIo(DosClose(handle), name);
}

void RecreateEmpty(std::string_view name) { ReplaceFile(name, nullptr, 0); }

void RecordFileOpen(RecordFile& file, std::string_view name, size_t recordSize) {
  file.name.assign(name);
  file.recordSize = recordSize;
  file.handle = OpenOrDie(name, DosAccess::ReadWrite);
}

void RecordFileOpenForReading(RecordFile& file, std::string_view name, size_t recordSize) {
  file.name.assign(name);
  file.recordSize = recordSize;
  file.handle = OpenOrDie(name, DosAccess::Read);
}

int RecordFileCount(RecordFile& file) {
  return CountOpen(file.handle, file.recordSize, file.name);
}

void RecordFileRead(RecordFile& file, int index, uint8_t* record) {
  ReadAt(file.handle, file.recordSize, index, record, file.name);
}

void RecordFileReadRun(RecordFile& file, int first, int count, uint8_t* records) {
  if (count > 0) ReadAt(file.handle, file.recordSize, first, records, file.name, count);
}

namespace {
// About 128 KiB a read, into one buffer kept for the whole scan, as a plain
// file copy reads: large enough that the calls cost nothing beside the
// copying, small enough that the buffer stays in the processor's cache while
// the records are visited, whether the file's cached pages are small (just
// written) or large (read back from disk).
constexpr size_t kScanReadBytes = 128 * 1024;
}  // namespace

// The slices are read with their whole records: the visitor's length lies
// inside each of them.
int RecordFileVisitSlices(RecordFile& file, size_t offset, size_t /*length*/,
                          const std::function<bool(int, const uint8_t*)>& visit) {
  // Counted once: records appended during the scan are not visited.
  const int count = RecordFileCount(file);
  // At least one record a read, since a record larger than the buffer size would give 0 and the
  // loop would never advance. Records of 1000 bytes give 131 a read.
  const int perRead = int(std::max<size_t>(1, kScanReadBytes / file.recordSize));
  // A file smaller than one full read gets a buffer of just its own size.
  std::vector<uint8_t> run(size_t(std::min(count, perRead)) * file.recordSize);
  for (int first = 0; first < count; first += perRead) {
    const int n = std::min(perRead, count - first);
    RecordFileReadRun(file, first, n, run.data());
    for (int i = 0; i < n; ++i) {
      if (!visit(first + i, run.data() + size_t(i) * file.recordSize + offset)) return first + i;
    }
  }
  return count;
}

void RecordFileWrite(RecordFile& file, int index, const uint8_t* record) {
  WriteAt(file.handle, file.recordSize, index, record, file.name);
}

void RecordFileCommit(RecordFile& file) { CheckIo(DosCommit(file.handle), file.name); }

void RecordFileClose(RecordFile& file) {
  int handle = file.handle;
  // Cleared before the close is checked: when a failed close ends the program through the scope,
  // the destructor finds no handle and does not close it twice.
  file.handle = -1;
  CheckIo(DosClose(handle), file.name);
}

// A failed close may leave this destructor as an exception, which a destructor forbids unless
// declared so. During another exception's unwinding that would terminate the program, hence the
// plain close there.
RecordFile::~RecordFile() noexcept(false) {
  if (handle < 0) return;
  if (std::uncaught_exceptions() > 0) {
    DosClose(handle);
    return;
  }
  RecordFileClose(*this);
}

void DropCutRecord(std::string_view name, size_t recordSize) {
  int handle = OpenOrDie(name, DosAccess::Read);
  int64_t size = 0;
  CheckIo(DosFileSize(handle, &size), name);
  CheckIo(DosClose(handle), name);
  const int64_t cut = size % int64_t(recordSize);
  if (cut == 0) return;
  handle = OpenOrDie(name, DosAccess::ReadWrite);
  // The truncation cuts at the current position, so the seek must come first: 250 bytes of
  // 100-byte records are cut at 200.
  CheckIo(DosSeek(handle, size - cut), name);
  CheckIo(DosTruncate(handle), name);
  CheckIo(DosClose(handle), name);
}
