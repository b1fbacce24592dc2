// DOS file handles over host files, with DOS's case-blind names.
#include "pc/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "pc/program.h"

namespace {

// Handles this module opened; any other descriptor (the terminal, a line) is
// "not open" to a program.
std::vector<bool> openHandles;

bool IsOpen(int handle) {
  return handle >= 0 && static_cast<size_t>(handle) < openHandles.size() && openHandles[handle];
}

void MarkOpen(int handle, bool open) {
  if (static_cast<size_t>(handle) >= openHandles.size()) openHandles.resize(handle + 1, false);
  openHandles[handle] = open;
}

bool IsDirectory(const std::string& path) {
  struct stat st = {};
  return stat(path.empty() ? "." : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A missing file is 2 when its directory exists, else 3.
int NotFound(const std::string& path) {
  return IsDirectory(ParentOf(path)) ? DosError::FileNotFound : DosError::PathNotFound;
}

int FromErrno(int error, const std::string& path, int otherwise) {
  switch (error) {
    case ENOENT: return NotFound(path);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DosError::PathNotFound;
    case EMFILE:
    case ENFILE: return DosError::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return DosError::AccessDenied;
    case EEXIST: return DosError::FileExists;
    default: return otherwise;
  }
}

// The entry of directory that a DOS program means by component: the exact
// name when it exists, else the first (in byte order) that differs only in
// letter case, else the component as written.
std::string FindEntry(const std::string& directory, const std::string& component) {
  const std::string exact = directory.empty() ? component
                            : directory == "/" ? "/" + component
                                               : directory + "/" + component;
  struct stat st = {};
  if (lstat(exact.c_str(), &st) == 0) return component;
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return component;
  std::string best;
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, component.c_str()) == 0 && (!found || best > entry->d_name)) {
      best = entry->d_name;
      found = true;
    }
  }
  closedir(dir);
  return found ? best : component;
}

int HandleError(int handle, int otherwise) {
  if (!IsOpen(handle)) return DosError::FileNotOpen;
  return errno == EBADF ? DosError::AccessDenied : FromErrno(errno, "", otherwise);
}

int Lock(int handle, int64_t offset, int64_t length, short type, bool wait = true) {
  if (!IsOpen(handle)) return DosError::FileNotOpen;
  if (offset < 0 || length < 0) return DosError::AccessDenied;
  // Open-file-description locks belong to the handle, like DOS locks, and are
  // not dropped when another handle of the same file is closed.
  struct flock region = {};
  region.l_whence = SEEK_SET;
  region.l_start = offset;
  region.l_len = length;
  for (;;) {
    region.l_type = type;
    int result = fcntl(handle, wait ? F_OFD_SETLKW : F_OFD_SETLK, &region);
    if (result != 0 && errno == EINVAL) result = fcntl(handle, wait ? F_SETLKW : F_SETLK, &region);
    if (result == 0) return 0;
    if (!wait && (errno == EAGAIN || errno == EACCES)) return DosError::LockViolation;
    if (errno != EINTR) return DosError::AccessDenied;
    PcCheckSignals();
  }
}

}  // namespace

namespace {

// The host path of a DOS name; with caseBlind each component is looked up as
// DOS would find it, else taken as written.
std::string HostPath(std::string_view dosName, bool caseBlind) {
  std::string name(dosName);
  if (name.size() >= 2 && name[1] == ':' && ((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z')) {
    name.erase(0, 2);
  }
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  std::string path = !name.empty() && name[0] == '/' ? "/" : "";
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string component = name.substr(start, end - start);
    start = end + 1;
    if (component != "." && component != "..") {
      while (!component.empty() && component.back() == '.') component.pop_back();
    }
    if (component.empty()) continue;
    if (caseBlind) component = FindEntry(path, component);
    if (!path.empty() && path != "/") path += '/';
    path += component;
  }
  return path;
}

}  // namespace

std::string DosHostPath(std::string_view dosName) { return HostPath(dosName, true); }

std::string DosAbsoluteHostPath(std::string_view dosName) {
  std::string path = DosHostPath(dosName);
  if (path.empty() || path[0] != '/') {
    char here[4096];
    if (getcwd(here, sizeof here) != nullptr) {
      const std::string directory = here;
      path = directory == "/" ? "/" + path : directory + "/" + path;
    }
  }
  return path;
}

std::string DosWhereLooked(std::string_view dosName) {
  const std::string path = DosAbsoluteHostPath(dosName);
  std::string text = path + " (any case)";
  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
  struct stat st = {};
  if (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) text += ": no directory " + directory;
  return text;
}

bool DosFileExists(std::string_view dosName) {
  struct stat st = {};
  const std::string path = DosHostPath(dosName);
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

namespace {

int OpenHost(const std::string& path, int flags) {
  int fd;
  do {
    fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int OpenPath(std::string_view dosName, int flags, int* handle) {
  *handle = -1;
  // A name that opens as written is the one DOS finds (the exact name comes
  // first), so the lookup of each component is needed only when it does not.
  // A new file is made only under the name DOS finds.
  int fd = -1;
  if (!(flags & O_CREAT)) {
    const std::string asWritten = HostPath(dosName, false);
    if (!asWritten.empty()) fd = OpenHost(asWritten, flags);
  }
  if (fd < 0) {
    const std::string path = DosHostPath(dosName);
    if (path.empty()) return DosError::PathNotFound;
    fd = OpenHost(path, flags);
    if (fd < 0) return FromErrno(errno, path, DosError::AccessDenied);
  }
  struct stat st = {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return DosError::AccessDenied;
  }
  MarkOpen(fd, true);
  *handle = fd;
  return 0;
}

}  // namespace

int DosOpen(std::string_view dosName, DosAccess access, int* handle) {
  const int flags = access == DosAccess::Read ? O_RDONLY : access == DosAccess::Write ? O_WRONLY : O_RDWR;
  return OpenPath(dosName, flags, handle);
}

int DosCreateNew(std::string_view dosName, int* handle) {
  return OpenPath(dosName, O_RDWR | O_CREAT | O_EXCL, handle);
}

int DosClose(int handle) {
  if (!IsOpen(handle)) return DosError::FileNotOpen;
  MarkOpen(handle, false);
  // Linux frees the descriptor even when close reports an error.
  return close(handle) == 0 || errno == EINTR ? 0 : DosError::DiskWrite;
}

int DosCommit(int handle) {
  if (!IsOpen(handle)) return DosError::FileNotOpen;
  int result;
  do {
    result = fsync(handle);
  } while (result != 0 && errno == EINTR);
  // Descriptors that cannot be synced (a pipe, a terminal) have nothing to commit.
  return result == 0 || errno == EINVAL || errno == EROFS ? 0 : DosError::DiskWrite;
}

int DosRead(int handle, void* buffer, size_t count, size_t* got) {
  *got = 0;
  if (!IsOpen(handle)) return DosError::FileNotOpen;
  char* at = static_cast<char*>(buffer);
  while (*got < count) {
    const ssize_t n = read(handle, at + *got, count - *got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return HandleError(handle, DosError::DiskRead);
    }
    *got += static_cast<size_t>(n);
  }
  return 0;
}

int DosWrite(int handle, const void* data, size_t count) {
  if (!IsOpen(handle)) return DosError::FileNotOpen;
  const char* at = static_cast<const char*>(data);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = write(handle, at + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return HandleError(handle, DosError::DiskWrite);
    }
    if (n == 0) return DosError::DiskWrite;
    done += static_cast<size_t>(n);
  }
  return 0;
}

int DosSeek(int handle, int64_t position) {
  if (!IsOpen(handle)) return DosError::FileNotOpen;
  if (position < 0) return DosError::DiskRead;
  return lseek(handle, position, SEEK_SET) < 0 ? HandleError(handle, DosError::DiskRead) : 0;
}

int DosTruncate(int handle) {
  if (!IsOpen(handle)) return DosError::FileNotOpen;
  const off_t at = lseek(handle, 0, SEEK_CUR);
  if (at < 0) return HandleError(handle, DosError::DiskWrite);
  return ftruncate(handle, at) != 0 ? HandleError(handle, DosError::DiskWrite) : 0;
}

int DosFileSize(int handle, int64_t* size) {
  *size = 0;
  if (!IsOpen(handle)) return DosError::FileNotOpen;
  struct stat st = {};
  if (fstat(handle, &st) != 0) return HandleError(handle, DosError::DiskRead);
  *size = st.st_size;
  return 0;
}

int DosErase(std::string_view dosName) {
  const std::string path = DosHostPath(dosName);
  if (path.empty()) return DosError::PathNotFound;
  if (IsDirectory(path)) return DosError::AccessDenied;
  return unlink(path.c_str()) == 0 ? 0 : FromErrno(errno, path, DosError::AccessDenied);
}

int DosRename(std::string_view from, std::string_view to) {
  const std::string source = DosHostPath(from);
  const std::string target = DosHostPath(to);
  if (source.empty() || target.empty()) return DosError::PathNotFound;
  if (rename(source.c_str(), target.c_str()) == 0) return 0;
  const int error = errno;
  if (error == ENOENT && access(source.c_str(), F_OK) == 0) return NotFound(target);
  return FromErrno(error, source, DosError::AccessDenied);
}

int DosLockRegion(int handle, int64_t offset, int64_t length) {
  return Lock(handle, offset, length, F_WRLCK);
}

int DosUnlockRegion(int handle, int64_t offset, int64_t length) {
  return Lock(handle, offset, length, F_UNLCK);
}

int DosTryLockRegion(int handle, int64_t offset, int64_t length) {
  return Lock(handle, offset, length, F_WRLCK, false);
}

namespace {

// As many links as the kernel follows in one lookup.
constexpr int kLinkHopsMax = 40;

// name in the directory of path.
std::string Beside(const std::string& path, std::string_view name) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(name) : path.substr(0, slash + 1) + std::string(name);
}

int LinkTarget(const std::string& link, std::string* target) {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink(link.c_str(), buffer.data(), buffer.size());
  if (n < 0) return FromErrno(errno, link, DosError::AccessDenied);
  if (n == 0 || static_cast<size_t>(n) >= buffer.size()) return DosError::PathNotFound;
  const std::string to(buffer.data(), static_cast<size_t>(n));
  *target = to[0] == '/' ? to : Beside(link, to);
  return 0;
}

// The kernel's rule for links in directories that others may write: a link
// is followed when it belongs to the follower or to the directory's owner.
bool TrustedLink(const std::string& link, const struct stat& linkStat) {
  if (linkStat.st_uid == geteuid()) return true;
  struct stat directory = {};
  return stat(ParentOf(link).c_str(), &directory) == 0 && linkStat.st_uid == directory.st_uid;
}

int ResolveLive(std::string path, std::string* live) {
  for (int hops = 0; hops <= kLinkHopsMax; ++hops) {
    struct stat st = {};
    if (lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) return FromErrno(errno, path, DosError::AccessDenied);
      *live = path;  // a new file
      return 0;
    }
    if (S_ISDIR(st.st_mode)) return DosError::AccessDenied;
    if (!S_ISLNK(st.st_mode)) {
      *live = path;
      return 0;
    }
    if (!TrustedLink(path, st)) return DosError::AccessDenied;
    const int error = LinkTarget(path, &path);
    if (error != 0) return error;
  }
  return DosError::PathNotFound;
}

// Whatever is at the name goes, without following it; a directory stays (5).
int RemoveLeftover(const std::string& path) {
  struct stat st = {};
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : FromErrno(errno, path, DosError::AccessDenied);
  if (S_ISDIR(st.st_mode)) return DosError::AccessDenied;
  return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : FromErrno(errno, path, DosError::AccessDenied);
}

// Owner and group where the process may give them, else the group alone
// (a member of it may), else the process's own; before the mode, which a
// change of owner would clear of its set-id bits.
bool TakeOwner(int fd, const struct stat& live) {
  return fchown(fd, live.st_uid, live.st_gid) == 0 || fchown(fd, static_cast<uid_t>(-1), live.st_gid) == 0;
}

int CreateExclusive(const std::string& path, const struct stat* live, int* handle) {
  // A name taken again between the removal and the creation is someone
  // else's doing; after a few tries it is refused.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int error = RemoveLeftover(path);
    if (error != 0) return error;
    int fd;
    do {
      // Readable by the owner alone until it has the live file's mode.
      fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, live ? 0600 : 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return FromErrno(errno, path, DosError::AccessDenied);
    MarkOpen(fd, true);
    *handle = fd;
    if (live == nullptr) return 0;
    TakeOwner(fd, *live);
    if (fchmod(fd, live->st_mode & 07777) == 0) return 0;
    return FromErrno(errno, path, DosError::AccessDenied);
  }
  return DosError::AccessDenied;
}

}  // namespace

int DosReplacementLocate(std::string_view hostPath, std::string_view temporaryName,
                         DosReplacement* replacement) {
  if (hostPath.empty() || temporaryName.empty()) return DosError::PathNotFound;
  const int error = ResolveLive(std::string(hostPath), &replacement->live);
  if (error != 0) return error;
  replacement->temporary = Beside(replacement->live, temporaryName);
  return 0;
}

int DosReplacementCreate(std::string_view hostPath, std::string_view temporaryName,
                         DosReplacement* replacement) {
  int error = DosReplacementLocate(hostPath, temporaryName, replacement);
  if (error != 0) return error;
  struct stat live = {};
  const bool exists = stat(replacement->live.c_str(), &live) == 0;
  error = CreateExclusive(replacement->temporary, exists ? &live : nullptr, &replacement->handle);
  if (error != 0) DosReplacementDiscard(replacement);
  return error;
}

int DosReplacementClose(DosReplacement* replacement) {
  int error = DosCommit(replacement->handle);
  const int closeError = DosClose(replacement->handle);
  replacement->handle = -1;
  return error != 0 ? error : closeError;
}

int DosReplacementRename(const DosReplacement& replacement) {
  if (rename(replacement.temporary.c_str(), replacement.live.c_str()) == 0) return 0;
  return FromErrno(errno, replacement.temporary, DosError::AccessDenied);
}

bool DosReplacementPending(const DosReplacement& replacement) {
  struct stat st = {};
  return lstat(replacement.temporary.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int DosReplacementDiscard(DosReplacement* replacement) {
  if (replacement->handle >= 0) DosClose(replacement->handle);
  replacement->handle = -1;
  return replacement->temporary.empty() ? 0 : RemoveLeftover(replacement->temporary);
}

void DosRemoveRandomLeftovers(std::string_view hostPath) {
  const std::string path(hostPath);
  const std::string base = path.substr(path.rfind('/') + 1);
  constexpr size_t kRandomLength = 6;
  DIR* dir = opendir(ParentOf(path).c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() != base.size() + 1 + kRandomLength || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.')
      continue;
    bool random = true;
    for (size_t i = base.size() + 1; i < name.size(); ++i) {
      const char c = name[i];
      random = random && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    }
    const std::string leftover = Beside(path, name);
    struct stat st = {};
    if (random && lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
        (st.st_mode & 07777) == 0600)
      unlink(leftover.c_str());
  }
  closedir(dir);
}
