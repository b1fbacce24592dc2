#pragma once
// Coordination of the nodes that share the game's files.
//
// A record lock (DOS function 5Ch) on the first byte of a lock file that is
// only ever created, never rewritten or renamed: a node that waits for the
// lock and then gets it still holds the one lock every other node asks for.
// The data files themselves are replaced by rename, so they cannot carry it.
// There is one such lock, on one file, for every program that shares the
// files. It nests inside one program (only the outermost acquire and release
// reach the file); an input/output error while acquiring is fatal.
#include <string_view>

// Never rewritten or renamed, so its record lock is one lock for all nodes.
constexpr const char* kDataLockFileName = "QUIZALMA.RLK";

void FileLockAcquire();
// The same without waiting: false (and nothing held) while another program
// holds the lock.
bool FileLockTryAcquire();
void FileLockRelease();
bool FileLockHeld();

// Holds the lock for the lifetime of a scope.
class ScopedFileLock {
 public:
  ScopedFileLock() { FileLockAcquire(); }
  ~ScopedFileLock() { FileLockRelease(); }
  ScopedFileLock(const ScopedFileLock&) = delete;
  ScopedFileLock& operator=(const ScopedFileLock&) = delete;
};

// Creates an empty file only when none of that name exists, in one step, so
// that of several nodes trying at once exactly one succeeds. False when the
// file exists already.
bool CreateFileExclusive(std::string_view name);
