#include "game/startup.h"

#include <cctype>
#include <string>
#include <vector>

#include "common/io_error.h"
#include "common/record_file.h"
#include "common/text.h"
#include "common/text_file.h"
#include "door/console.h"
#include "door/door_log.h"
#include "door/local_output.h"
#include "door/session.h"
#include "door/start.h"
#include "game/data_files.h"
#include "game/game_date.h"
#include "game/menu.h"
#include "game/rollover.h"
#include "game/state.h"

namespace {

constexpr int kErrorPauseMs = 2000;
constexpr int kInvalidNumericFormat = 106;

// The one topic buffer of the visit.
Topic topicBuffer;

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

void ReadGameSettings(std::string_view fileName) {
  std::vector<std::string> lines;
  if (!ReadTextLines(fileName, lines)) return;
  GameSettings.QuestionsPerDay = ReadSettingsInteger(lines, 1, fileName);
  GameSettings.MakeUpDaysPerDay = ReadSettingsInteger(lines, 2, fileName);
  GameSettings.AnsiBulletinPath = TextLine(lines, 3);
  GameSettings.AsciiBulletinPath = TextLine(lines, 4);
  GameSettings.GameBbsName = TextLine(lines, 7);
}

void BuildPlayerName() {
  std::string name = DoorSession.UserFirstName.str() + " " + DoorSession.UserLastName.str();
  Game.PlayerName = name;
  Game.PlayerName = UpperCase(Game.PlayerName.str());
}

}  // namespace

int QuizAlmaMain() {
  std::string controlFile = DoorParamStr(1);
  if (controlFile.empty()) {
    LocalClearScreen();
    LocalSetColors(14, 0);
    LocalWriteLn("ERROR: No Configuration File Specified On Command Line !! ");
    LocalSetColors(12, 0);
    LocalWriteLn("Example: Quizalma Quizalma.cfg");
    DoorLogFailure("ERROR: No Configuration File Specified On Command Line",
                   "usage: quizalma QUIZALMA.CFG [switches]; quizalma --help lists them");
    DoorDelay(kErrorPauseMs);
    LocalSetColors(7, 0);
    return 0;
  }
  if (!RecordFileExists(controlFile)) {
    LocalClearScreen();
    LocalSetColors(14, 0);
    LocalWrite("ERROR: Configuration File, ");
    LocalSetColors(12, 0);
    LocalWrite(controlFile);
    LocalSetColors(14, 0);
    LocalWrite(" Does Not Exist !! ");
    LocalFlushLog();
    DoorLogFailure("ERROR: Configuration File, " + controlFile + " Does Not Exist",
                   "looked for " + DoorWhereLooked(controlFile));
    LocalSetColors(7, 0);
    DoorDelay(kErrorPauseMs);
    return 0;
  }

  DoorStart(controlFile);
  Game.CurrentTopic = &topicBuffer;
  Game.LastMinutesShown = DoorMinutesLeft();
  DoorBreakCheckingOff();
  Game.MakeUpChosen = false;
  ReadGameSettings(controlFile);
  WaitForMaintenanceElsewhere();
  PrepareDataFiles();
  MonthlyCheck();
  BuildPlayerName();
  ReadGameDate();
  GameMenu();
  Game.CurrentTopic = nullptr;
  return 0;
}
