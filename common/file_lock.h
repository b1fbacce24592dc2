#pragma once
// Coordination of the nodes that share the game's files.
//
// A record lock (DOS function 5Ch) on the first byte of a lock file that is
// only ever created, never rewritten or renamed: a node that waits for the
// lock and then gets it still holds the one lock every other node asks for.
// The data files themselves are replaced by rename, so they cannot carry it.
// The lock nests inside one program (only the outermost acquire and release
// reach the file); an input/output error while acquiring is fatal.
#include <string_view>

void FileLockAcquire(std::string_view lockFileName);
// The same without waiting: false (and nothing held) while another program
// holds the lock.
bool FileLockTryAcquire(std::string_view lockFileName);
void FileLockRelease();
bool FileLockHeld();

// Holds the lock for the lifetime of a scope.
class ScopedFileLock {
 public:
  explicit ScopedFileLock(std::string_view lockFileName) { FileLockAcquire(lockFileName); }
  ~ScopedFileLock() { FileLockRelease(); }
  ScopedFileLock(const ScopedFileLock&) = delete;
  ScopedFileLock& operator=(const ScopedFileLock&) = delete;
};

// Creates an empty file only when none of that name exists, in one step, so
// that of several nodes trying at once exactly one succeeds. False when the
// file exists already.
bool CreateFileExclusive(std::string_view name);
