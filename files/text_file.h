#pragma once
// Text files read as lines. Lines may end in CR LF, LF or a mix of both; the
// line end is not part of the line. Lines are cut to 255 characters.
#include <string>
#include <string_view>
#include <vector>

#include "common/text_lines.h"  // SplitTextLines, the lines of a text in memory

// False when the file cannot be opened; a read error after opening is fatal.
bool ReadTextLines(std::string_view name, std::vector<std::string>& lines);
// Line n (from 1), empty past the end.
std::string TextLine(const std::vector<std::string>& lines, size_t n);
// Writes the lines, each followed by CR LF, replacing the file.
void WriteTextFileCrLf(std::string_view name, const std::vector<std::string>& lines);
