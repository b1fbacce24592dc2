/*
 * Moves the process into a new temporary directory for as long as a ScratchDirectory lives, so
 * relative names in a test land there, and reads and writes whole files in binary mode. The
 * current directory belongs to the whole process, so nested objects must end in reverse order.
 */
#pragma once
// Each file test runs in a fresh directory of its own, removed afterwards.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class ScratchDirectory {
 public:
  ScratchDirectory() {
    // A writable array, because mkdtemp replaces the XXXXXX in place.
    char pattern[] = "/tmp/quiz-common-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    // Leave before removing, or the process would stand in a deleted directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path path_, previous_;
};

inline void WriteHostFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}
inline std::string ReadHostFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
