#pragma once
// DOS file handles over host files. A DOS name is mapped as DOS reads it:
// every component is found case-insensitively, "\" and "/" both separate, a
// trailing dot with no extension is dropped ("QUIZALMA." is QUIZALMA), and a
// new file gets the name as written. Every operation returns 0 or the DOS
// error number (2 file not found, 3 path not found, 4 too many open files,
// 5 access denied, 33 lock violation, 80 file exists, 100 read error, 101 write error,
// 103 file not open).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace DosError {
constexpr int FileNotFound = 2, PathNotFound = 3, TooManyOpenFiles = 4, AccessDenied = 5,
              LockViolation = 33, FileExists = 80, DiskRead = 100, DiskWrite = 101, FileNotOpen = 103,
              InvalidNumericFormat = 106;
}

enum class DosAccess { Read, Write, ReadWrite };

std::string DosHostPath(std::string_view dosName);
bool DosFileExists(std::string_view dosName);
// Where a DOS name was looked for, for the sysop: the absolute host path it
// maps to, "(any case)" after it, and what is missing when its directory is.
std::string DosWhereLooked(std::string_view dosName);

int DosOpen(std::string_view dosName, DosAccess access, int* handle);
int DosCreate(std::string_view dosName, int* handle);     // create or truncate
int DosCreateNew(std::string_view dosName, int* handle);  // 80 when it exists (atomic)
int DosClose(int handle);
// Commit file (function 68h): what was written reaches the disk before this
// returns, so that a rename that follows can never expose a cut file.
int DosCommit(int handle);
int DosRead(int handle, void* buffer, size_t count, size_t* got);
int DosWrite(int handle, const void* data, size_t count);
int DosSeek(int handle, int64_t position);
int DosFileSize(int handle, int64_t* size);
// Cuts the file at the current position (DOS: a write of no bytes).
int DosTruncate(int handle);
int DosErase(std::string_view dosName);
int DosRename(std::string_view from, std::string_view to);  // replaces an existing "to"
// Record locks (function 5Ch) over a byte range, exclusive as DOS's are; the
// host waits for a lock held elsewhere (POSIX record locks, which also hold
// over NFS). A handle opened for reading only cannot lock (5).
int DosLockRegion(int handle, int64_t offset, int64_t length);
int DosUnlockRegion(int handle, int64_t offset, int64_t length);
// The same lock without waiting, as DOS itself locks: 33 (lock violation)
// when another handle holds the range.
int DosTryLockRegion(int handle, int64_t offset, int64_t length);
