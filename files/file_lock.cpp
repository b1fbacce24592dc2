#include "files/file_lock.h"

#include "files/io_error.h"
#include "pc/dos_files.h"

namespace {

constexpr int64_t kLockOffset = 0, kLockLength = 1;

// A record lock lives as long as the handle it was taken on (where the host
// falls back to locks of the whole process, closing any handle of the file
// ends it), so the file stays open, on one handle, while locked.
int lockHandle = -1;
int lockDepth = 0;

int OpenLockFile(std::string_view name) {
  int handle = -1;
  int error = DosOpen(name, DosAccess::ReadWrite, &handle);
  if (error == DosError::FileNotFound) {
    error = DosCreateNew(name, &handle);
    if (error == DosError::FileExists) error = DosOpen(name, DosAccess::ReadWrite, &handle);
  }
  CheckIo(error, name);
  return handle;
}

}  // namespace

void FileLockAcquire() {
  if (lockDepth++ > 0) return;
  int handle = OpenLockFile(kDataLockFileName);
  int error = DosLockRegion(handle, kLockOffset, kLockLength);
  if (error != 0) {
    DosClose(handle);
    lockDepth = 0;
    FatalIoError(error, kDataLockFileName);
  }
  lockHandle = handle;
}

bool FileLockTryAcquire() {
  if (lockDepth > 0) {
    ++lockDepth;
    return true;
  }
  int handle = OpenLockFile(kDataLockFileName);
  int error = DosTryLockRegion(handle, kLockOffset, kLockLength);
  if (error != 0) {
    DosClose(handle);
    if (error == DosError::LockViolation) return false;
    FatalIoError(error, kDataLockFileName);
  }
  lockHandle = handle;
  lockDepth = 1;
  return true;
}

// Releasing cannot fail the program: closing the handle drops the lock in any
// case, and so does the end of the program.
void FileLockRelease() {
  if (lockDepth == 0 || --lockDepth > 0) return;
  DosUnlockRegion(lockHandle, kLockOffset, kLockLength);
  DosClose(lockHandle);
  lockHandle = -1;
}

bool FileLockHeld() { return lockDepth > 0; }

bool CreateFileExclusive(std::string_view name) {
  int handle = -1;
  int error = DosCreateNew(name, &handle);
  if (error == DosError::FileExists) return false;
  CheckIo(error, name);
  CheckIo(DosClose(handle), name);
  return true;
}
