#include "files/text_file.h"

#include <cstdint>

#include "files/file_replace.h"
#include "files/io_error.h"
#include "pc/dos_files.h"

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

bool ReadTextLines(std::string_view name, std::vector<std::string>& lines) {
  lines.clear();
  int handle = -1;
  if (DosOpen(name, DosAccess::Read, &handle) != 0) return false;
  std::string text;
  char buffer[4096];
  for (;;) {
    size_t got = 0;
    CheckIo(DosRead(handle, buffer, sizeof buffer, &got), name);
    if (got == 0) break;
    text.append(buffer, got);
  }
  CheckIo(DosClose(handle), name);
  SplitTextLines(text, lines);
  return true;
}

std::string TextLine(const std::vector<std::string>& lines, size_t n) {
  if (n == 0 || n > lines.size()) return {};
  return lines[n - 1];
}

void WriteTextFileCrLf(std::string_view name, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  ReplaceFile(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
