#include "game/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "files/io_error.h"
#include "files/text_file.h"
#include "door/local_output.h"
#include "game/state.h"

namespace {

constexpr int kInvalidNumericFormat = 106;
constexpr int16_t kFewestQuestionsPerDay = 10, kMostQuestionsPerDay = 40;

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

// A hand-edited count outside 10-40 would trap the caller (0 leaves every
// day complete) or show a negative count of questions remaining: the nearest
// bound is used, and the sysop is told on the local screen and in the log.
int16_t QuestionsPerDayInRange(int16_t value, std::string_view fileName) {
  const int16_t used = std::clamp(value, kFewestQuestionsPerDay, kMostQuestionsPerDay);
  if (used != value)
    LocalWriteLn(std::string(fileName) + ": questions per day " + std::to_string(value) +
                 " is outside " + std::to_string(kFewestQuestionsPerDay) + "-" +
                 std::to_string(kMostQuestionsPerDay) + "; " + std::to_string(used) + " is used.");
  return used;
}

}  // namespace

void ReadGameSettings(std::string_view fileName) {
  std::vector<std::string> lines;
  if (!ReadTextLines(fileName, lines)) return;
  GameSettings.QuestionsPerDay =
      QuestionsPerDayInRange(ReadSettingsInteger(lines, 1, fileName), fileName);
  GameSettings.MakeUpDaysPerDay = ReadSettingsInteger(lines, 2, fileName);
  GameSettings.AnsiBulletinPath = TextLine(lines, 3);
  GameSettings.AsciiBulletinPath = TextLine(lines, 4);
  GameSettings.GameBbsName = TextLine(lines, 7);
}
