#pragma once
// ANSI text as HTML: the colour escapes of a bulletin line become spans
// whose classes name the PC's 16 colours, its code page 437 glyphs UTF-8.
#include <string>
#include <string_view>
#include <vector>

// The lines as HTML, one "<span class="fN bM">...</span>" run per colour
// change and a line end between lines (for an element shown with
// white-space: pre). Only the colour escapes (ESC[...m) take effect; others,
// the clear screen and cursor moves, are dropped.
std::string AnsiLinesHtml(const std::vector<std::string>& lines);
// The style rules of the classes AnsiLinesHtml gives, for the VGA palette.
std::string AnsiPaletteCss();
