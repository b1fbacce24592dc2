/*
 * Reads, lists and writes host files for a command-line tool. Failures come back as false with a
 * message that starts with the path, and the filesystem calls take error codes so that they do not
 * throw.
 */
#include "host_files/tool_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/io_error_text.h"
#include "files/replacement.h"

namespace fs = std::filesystem;

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// The link itself is examined, not its target, so a dangling symbolic link counts as existing.
bool PathExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool ReadInputFile(const std::string& path, std::string& bytes, std::string& error) {
  bytes.clear();
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    error = path + ": no such file";
    return false;
  }
  if (fs::is_directory(status)) {
    error = path + ": is a directory";
    return false;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  std::error_code sizeError;
  // The size only saves reallocations; the loop below reads to the end whatever it says, and
  // counts the bytes itself.
  const uintmax_t size = fs::file_size(path, sizeError);
  if (!sizeError && size <= kInputFileMax) bytes.reserve(size_t(size) + kInputReadAhead);
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = path + ": cannot be read (" + std::strerror(errno) + ")";
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    // Tested before appending, so bytes never exceeds the limit: exactly 64 MiB passes, one byte
    // more is refused.
    if (bytes.size() + size_t(got) > kInputFileMax) {
      error = path + ": too large (more than " + std::to_string(kInputFileMax >> 20) + " MiB)";
      ::close(fd);
      return false;
    }
    bytes.append(buffer, size_t(got));
  }
  ::close(fd);
  return true;
}

bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      size_t ei = i, ej = j;
      while (ei < a.size() && digit(a[ei])) ++ei;
      while (ej < b.size() && digit(b[ej])) ++ej;
      std::string_view na(a.data() + i, ei - i), nb(b.data() + j, ej - j);
      while (na.size() > 1 && na[0] == '0') na.remove_prefix(1);
      while (nb.size() > 1 && nb[0] == '0') nb.remove_prefix(1);
      // With leading zeros gone, the longer run is the larger number, and equal lengths compare as
      // text. No conversion takes place, so long runs cannot overflow: "2" against "10" is decided
      // by 1 < 2.
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  // One name has run out here, so the one with less left comes first: "a" before "a1".
  if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
  return a < b;  // "01" and "1" still in one fixed order
}

bool ListTopicSources(const std::string& directory, std::vector<std::string>& paths,
                      std::string& error) {
  paths.clear();
  std::error_code ec;
  std::vector<std::string> names;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool text = name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
    // A separate error code keeps one entry whose type cannot be read from ending the whole
    // listing; that entry is just left out.
    std::error_code typeError;
    if (text && it->is_regular_file(typeError)) names.push_back(name);
  }
  // A failed open and a failed step both end the loop with ec set, so a partial list is never
  // returned.
  if (ec) {
    error = directory + ": cannot be listed (" + ec.message() + ")";
    return false;
  }
  std::sort(names.begin(), names.end(), NaturalLess);
  for (const std::string& name : names) paths.push_back((fs::path(directory) / name).string());
  return true;
}

bool ReplaceOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
  if (IsDirectory(path)) {
    error = path + ": is a directory";
    return false;
  }
  const int failure = TryReplaceHostFile(path, bytes);
  if (failure != 0) error = path + ": cannot be written (" + IoErrorReason(failure) + ")";
  return failure == 0;
}

bool MakeDirectory(const std::string& path, std::string& error) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // An existing directory is no error, so success is judged by what stands at the path afterwards.
  if (ec || !IsDirectory(path)) {
    error = path + ": cannot be made a directory (" + (ec ? ec.message() : "a file") + ")";
    return false;
  }
  return true;
}
