#pragma once
// Text files read as lines. Lines may end in CR LF, LF or a mix of both; the
// line end is not part of the line. Lines are cut to 255 characters.
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kTextLineMax = 255;

// The lines of a text held in memory. A bare CR ends a line as an LF does,
// and a Ctrl-Z (1Ah) ends the text; a last line without a line end counts.
void SplitTextLines(std::string_view text, std::vector<std::string>& lines);
// False when the file cannot be opened; a read error after opening is fatal.
bool ReadTextLines(std::string_view name, std::vector<std::string>& lines);
// Line n (from 1), empty past the end.
std::string TextLine(const std::vector<std::string>& lines, size_t n);
// Writes the lines, each followed by CR LF, replacing the file.
void WriteTextFileCrLf(std::string_view name, const std::vector<std::string>& lines);
