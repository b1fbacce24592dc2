#include "common/text_lines.h"

// As DOS text input reads a file: CR LF, a lone CR and a lone LF each end a
// line (so a CR inside a line ends it there), and a Ctrl-Z ends the text
// wherever it stands.
void SplitTextLines(std::string_view text, std::vector<std::string>& lines) {
  constexpr char kCtrlZ = 0x1A;
  lines.clear();
  std::string current;
  bool afterCr = false;  // an LF right after a CR belongs to the same line end
  for (char c : text) {
    if (c == kCtrlZ) break;
    if (c == '\n' && afterCr) {
      afterCr = false;
    } else if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      afterCr = c == '\r';
    } else {
      afterCr = false;
      if (current.size() < kTextLineMax) current.push_back(c);
    }
  }
  if (!current.empty()) lines.push_back(current);
}
