#include "common/record_file.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "common/io_error.h"
#include "pc/dos_files.h"
#include "pc/file_view.h"

namespace {
int OpenOrDie(std::string_view name, DosAccess access) {
  int handle = -1;
  CheckIo(DosOpen(name, access, &handle), name);
  return handle;
}

int CountOpen(int handle, size_t recordSize, std::string_view name) {
  int64_t size = 0;
  CheckIo(DosFileSize(handle, &size), name);
  return int(size / int64_t(recordSize));
}

// A record that is not there whole is a read error.
void ReadAt(int handle, size_t recordSize, int index, uint8_t* record, std::string_view name,
            int count = 1) {
  CheckIo(DosSeek(handle, int64_t(index) * int64_t(recordSize)), name);
  const size_t wanted = recordSize * size_t(count);
  size_t got = 0;
  CheckIo(DosRead(handle, record, wanted, &got), name);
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
// A mapped window: 2 MiB of the file from a multiple of 2 MiB on, the size
// and place of the largest pages that a file's cached data can sit in, which
// the host then maps at once rather than 4 KiB at a time; small enough that
// it never adds much to the program's memory.
constexpr int64_t kWindowBytes = 2 * 1024 * 1024;
// About 128 KiB a read where the file is read instead, as a plain file copy
// reads: large enough that the calls cost nothing beside the copying.
constexpr size_t kReadRunBytes = 128 * 1024;

// The slices of count records from first on, through a view of the window
// their slices start in, of a file of records records when the scan began.
// False when the file cannot be mapped.
bool CopySlicesMapped(RecordFile& file, int records, int first, int count, size_t offset,
                      size_t length, uint8_t* slices) {
  const int64_t size = int64_t(file.recordSize);
  const int64_t start = (first * size + int64_t(offset)) / kWindowBytes * kWindowBytes;
  const int64_t lastSliceEnd = (first + count - 1) * size + int64_t(offset + length);
  // The whole window where the records reach that far (a window mapped in
  // part is mapped page by page), and a last slice that runs on past it.
  const int64_t end = std::max(lastSliceEnd, std::min(start + kWindowBytes, records * size));
  FileView view;
  if (!FileViewMap(file.handle, start, size_t(end - start), &view)) return false;
  const int error = FileViewCopySlices(view, size_t(first * size - start) + offset, length,
                                       file.recordSize, size_t(count), slices);
  FileViewUnmap(&view);
  CheckIo(error, file.name);
  // A file cut during the copy reads as zeros in the part of its last page
  // past the new end, not as a fault: the records were not there whole.
  if (RecordFileCount(file) < first + count) FatalIoError(DosError::DiskRead, file.name);
  return true;
}

// The same through reads of whole records.
void CopySlicesRead(RecordFile& file, int first, int count, size_t offset, size_t length,
                    uint8_t* slices) {
  const int perRun = int(kReadRunBytes / file.recordSize) + 1;
  std::vector<uint8_t> run(size_t(std::min(count, perRun)) * file.recordSize);
  for (int done = 0; done < count; done += perRun) {
    const int n = std::min(perRun, count - done);
    RecordFileReadRun(file, first + done, n, run.data());
    for (int i = 0; i < n; ++i)
      std::memcpy(slices + size_t(done + i) * length, run.data() + size_t(i) * file.recordSize + offset,
                  length);
  }
}

// The number of records from first on whose slices start in the same window.
int WindowRecords(int first, int count, int64_t recordSize, size_t offset) {
  const int64_t windowEnd = ((first * recordSize + int64_t(offset)) / kWindowBytes + 1) * kWindowBytes;
  const int64_t next = (windowEnd - int64_t(offset) + recordSize - 1) / recordSize;
  return int(std::min<int64_t>(next, count)) - first;
}
}  // namespace

int RecordFileVisitSlices(RecordFile& file, size_t offset, size_t length,
                          const std::function<bool(int, const uint8_t*)>& visit) {
  const int count = RecordFileCount(file);
  const int64_t size = int64_t(file.recordSize);
  std::vector<uint8_t> slices(size_t(std::min<int64_t>(count, kWindowBytes / size + 1)) * length);
  bool mapping = true;
  for (int first = 0; first < count;) {
    const int n = WindowRecords(first, count, size, offset);
    if (mapping) mapping = CopySlicesMapped(file, count, first, n, offset, length, slices.data());
    if (!mapping) CopySlicesRead(file, first, n, offset, length, slices.data());
    for (int i = 0; i < n; ++i) {
      if (!visit(first + i, slices.data() + size_t(i) * length)) return first + i;
    }
    first += n;
  }
  return count;
}

void RecordFileWrite(RecordFile& file, int index, const uint8_t* record) {
  WriteAt(file.handle, file.recordSize, index, record, file.name);
}

void RecordFileCommit(RecordFile& file) { CheckIo(DosCommit(file.handle), file.name); }

void RecordFileClose(RecordFile& file) {
  int handle = file.handle;
  file.handle = -1;
  CheckIo(DosClose(handle), file.name);
}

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
  CheckIo(DosSeek(handle, size - cut), name);
  CheckIo(DosTruncate(handle), name);
  CheckIo(DosClose(handle), name);
}
