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
// The host path of a DOS name from the root: a relative one is taken from the
// current directory.
std::string DosAbsoluteHostPath(std::string_view dosName);
// Where a DOS name was looked for, for the sysop: the absolute host path it
// maps to, "(any case)" after it, and what is missing when its directory is.
std::string DosWhereLooked(std::string_view dosName);

int DosOpen(std::string_view dosName, DosAccess access, int* handle);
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

// Replacing a file whole, the host side of the one routine every writer uses.
// Paths here are host paths (DosHostPath of a DOS name, or a tool's own path).
struct DosReplacement {
  std::string live;       // the file replaced: the name, or the file its link leads to
  std::string temporary;  // the new file, in the live file's directory
  int handle = -1;        // the new file while it is written
};
// Finds the file that a replacement of hostPath replaces, and the new file
// temporaryName (a name without folder) beside it. A symbolic link at the
// name is followed only when it belongs to this process's user or to the
// owner of the directory holding it (the kernel's rule for links in shared
// directories); any other link, or a directory at the name, is 5.
int DosReplacementLocate(std::string_view hostPath, std::string_view temporaryName,
                         DosReplacement* replacement);
// Locate, then creates the new file: what is left at its name (a stale new
// file, a planted link) is removed first and never followed, a directory there
// is 5; the file is made with O_CREAT|O_EXCL|O_NOFOLLOW and given the live
// file's mode and, where the process may, its owner and group before anything
// is written into it.
int DosReplacementCreate(std::string_view hostPath, std::string_view temporaryName,
                         DosReplacement* replacement);
// Commits the new file to disk and closes it.
int DosReplacementClose(DosReplacement* replacement);
int DosReplacementRename(const DosReplacement& replacement);
// A new file (a plain file, not a link) is there under the temporary name.
bool DosReplacementPending(const DosReplacement& replacement);
// Closes the new file when it is open and removes it when it is there.
int DosReplacementDiscard(DosReplacement* replacement);
// Removes the new files that earlier tools left beside hostPath when killed:
// "NAME.XXXXXX" (six letters or digits), plain files of this process's user
// with mode 0600, as mkstemp made them.
void DosRemoveRandomLeftovers(std::string_view hostPath);
