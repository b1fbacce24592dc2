#include "game/settings.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "common/io_error.h"
#include "common/text_file.h"
#include "game/state.h"

namespace {

constexpr int kInvalidNumericFormat = 106;

// Reads a 16-bit integer the way a text-file integer read does: leading
// blanks skipped, then a run of non-blanks that must be a decimal number.
// The rest of the line is ignored.
int16_t ReadSettingsInteger(const std::vector<std::string>& lines, size_t n, std::string_view fileName) {
  if (n > lines.size()) return 0;  // past the end of the file: nothing read
  const std::string& line = lines[n - 1];
  size_t pos = line.find_first_not_of(" \t");
  if (pos == std::string::npos) FatalIoError(kInvalidNumericFormat, fileName);
  size_t end = line.find_first_of(" \t", pos);
  std::string word = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
  size_t digits = (word[0] == '+' || word[0] == '-') ? 1 : 0;
  if (digits == word.size()) FatalIoError(kInvalidNumericFormat, fileName);
  int32_t value = 0;
  for (size_t i = digits; i < word.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) FatalIoError(kInvalidNumericFormat, fileName);
    value = value * 10 + (word[i] - '0');
    if (value > 32768) FatalIoError(kInvalidNumericFormat, fileName);
  }
  if (word[0] == '-') value = -value;
  if (value > 32767) FatalIoError(kInvalidNumericFormat, fileName);
  return static_cast<int16_t>(value);
}

}  // namespace

void ReadGameSettings(std::string_view fileName) {
  std::vector<std::string> lines;
  if (!ReadTextLines(fileName, lines)) return;
  GameSettings.QuestionsPerDay = ReadSettingsInteger(lines, 1, fileName);
  GameSettings.MakeUpDaysPerDay = ReadSettingsInteger(lines, 2, fileName);
  GameSettings.AnsiBulletinPath = TextLine(lines, 3);
  GameSettings.AsciiBulletinPath = TextLine(lines, 4);
  GameSettings.GameBbsName = TextLine(lines, 7);
}
