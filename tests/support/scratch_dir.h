#pragma once
// A fresh temporary directory that a test works in: the constructor creates it
// and makes it the current directory, the destructor goes back and removes it.
//
//   ScratchDir dir;                       // now inside /tmp/quiz-XXXXXX
//   WriteFile("QUIZALMA.CFG", "10\r\n"); // host file in the scratch dir
//   EXPECT_TRUE(HostFileExists("QUIZALMA"));
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Names of the files in the directory, sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_, previous_;
};

// Host files by their exact host name, relative to the current directory.
void WriteFile(const std::string& name, std::string_view bytes);
std::string ReadFile(const std::string& name);
bool HostFileExists(const std::string& name);
// Lines joined with CR LF, each line ended (a DOS text file).
std::string CrLfLines(const std::vector<std::string>& lines);
