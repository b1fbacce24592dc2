#pragma once
// Text as lines, the way the programs read their text files: lines may end in
// CR LF, LF or a mix of both; the line end is not part of the line. Lines are
// cut to 255 characters.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kTextLineMax = 255;

// The lines of a text held in memory. A bare CR ends a line as an LF does,
// and a Ctrl-Z (1Ah) ends the text; a last line without a line end counts.
void SplitTextLines(std::string_view text, std::vector<std::string>& lines);
