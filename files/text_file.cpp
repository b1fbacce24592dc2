/*
 * Reads a text whole before splitting it, so that a line or a CR LF pair lying across two
 * 4096-byte reads stays in one piece. Writing likewise builds the full text first, because the
 * file is replaced in one step.
 */
#include "files/text_file.h"

#include <cstdint>

#include "files/file_replace.h"
#include "files/io_error.h"
#include "pc/dos_files.h"

bool ReadTextLines(std::string_view name, std::vector<std::string>& lines) {
  lines.clear();
  int handle = -1;
  if (DosOpen(name, DosAccess::Read, &handle) != 0) return false;
  std::string text;
  char buffer[4096];
  for (;;) {
    size_t got = 0;
    CheckIo(DosRead(handle, buffer, sizeof buffer, &got), name);
    // Zero bytes without an error is the end of the file.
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
