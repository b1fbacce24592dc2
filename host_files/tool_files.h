#pragma once
// The host files a sysop names on the tool's command line. Unlike the DOS
// programs' data files, whose failures end the program, every failure here
// is a message for the sysop and the command goes on or stops cleanly.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Inputs larger than this are refused: no sensible topic source or trivia set
// comes near it, and the whole file is held in memory.
constexpr size_t kInputFileMax = 64u << 20;

bool IsDirectory(const std::string& path);
bool PathExists(const std::string& path);

// Room that ReadInputFile leaves behind the bytes it read, for a parser that
// reads a little ahead of a text's end (open_trivia.h) to use without a copy.
constexpr size_t kInputReadAhead = 64;

// The whole file; false with "PATH: no such file", "PATH: is a directory",
// "PATH: cannot be read (reason)" or "PATH: too large ...".
bool ReadInputFile(const std::string& path, std::string& bytes, std::string& error);

// The topic sources in a directory: its files ending in ".txt", in the order
// of their names with numbers compared by value ("2-x" before "10-y").
bool ListTopicSources(const std::string& directory, std::vector<std::string>& paths,
                      std::string& error);

// Replaces the file whole through the one replace routine (TryReplaceHostFile):
// the old file stays until the new one is complete, a link planted at the new
// file's name is never written through, and a failure is "PATH: is a
// directory" or "PATH: cannot be written (reason)".
bool ReplaceOutputFile(const std::string& path, std::string_view bytes, std::string& error);

// Creates the directory (and its parents) when it is missing.
bool MakeDirectory(const std::string& path, std::string& error);

// Orders names as a person does: digit runs by their value.
bool NaturalLess(const std::string& a, const std::string& b);
