/*
 * Looks up files and devices on the host through stat, permission tests and plain reads.
 * HostProbeName and HostReadWholeFile take DOS names and translate them to host paths first, while
 * HostDeviceUsable takes a host path as it stands. No state is kept between calls.
 */
#include "pc/host_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pc/dos_files.h"

namespace {

// AT_EACCESS judges by the effective user and groups; without it the real ones would count.
bool May(const std::string& path, int mode) {
  return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

}  // namespace

HostProbe HostProbeName(std::string_view dosName) {
  HostProbe probe;
  probe.path = DosAbsoluteHostPath(dosName);
  while (probe.path.size() > 1 && probe.path.back() == '/') probe.path.pop_back();
  struct stat st = {};
  probe.exists = stat(probe.path.c_str(), &st) == 0;
  probe.isDirectory = probe.exists && S_ISDIR(st.st_mode);
  // A directory also needs its search bit, without which the files in it cannot be reached.
  probe.readable = probe.exists && May(probe.path, probe.isDirectory ? R_OK | X_OK : R_OK);
  probe.writable = probe.exists && May(probe.path, probe.isDirectory ? W_OK | X_OK : W_OK);
  // With trailing slashes gone, the last slash ends the parent: /a/b gives /a, while /a has its
  // slash at 0 and gives the root, not an empty string.
  const size_t slash = probe.path.rfind('/');
  probe.folder = slash == 0 || slash == std::string::npos ? "/" : probe.path.substr(0, slash);
  struct stat folder = {};
  probe.folderExists = stat(probe.folder.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode);
  probe.folderWritable = probe.folderExists && May(probe.folder, W_OK | X_OK);
  return probe;
}

bool HostReadWholeFile(std::string_view dosName, std::string& bytes) {
  bytes.clear();
  const int fd = open(DosHostPath(dosName).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  char chunk[65536];
  ssize_t got;
  while ((got = read(fd, chunk, sizeof chunk)) != 0) {
    if (got < 0) {
      // A signal came before any data did, so the read is tried again.
      if (errno == EINTR) continue;
      close(fd);
      return false;
    }
    bytes.append(chunk, static_cast<size_t>(got));
  }
  close(fd);
  return true;
}

bool HostDeviceUsable(const std::string& path, std::string& reason) {
  struct stat st = {};
  if (stat(path.c_str(), &st) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (!May(path, R_OK | W_OK)) {
    reason = "not readable and writable by this user";
    return false;
  }
  return true;
}

void HostPrintLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
