// The statistics screen on the left, the topic panel frame on the right, the
// framed message screen and the small output helpers every game screen uses.
#include "game/screens.h"

#include <string>

#include "door/console.h"
#include "game/data_files.h"
#include "game/records.h"
#include "game/state.h"

namespace {

// Code page 437 block and line characters.
constexpr uint8_t kLowerHalf = 220, kUpperHalf = 223, kLeftHalf = 221, kRightHalf = 222;
constexpr uint8_t kLightShade = 176, kSquare = 254, kFullBlock = 219, kHLine = 196;

constexpr int kStatsWidth = 43;     // columns 1-43
constexpr int kStatsLogoColumn = 48;

std::string Repeat(uint8_t ch, int count) { return std::string(count, static_cast<char>(ch)); }

void WriteAt(int column, int row, std::string_view text) {
  DoorGotoXY(column, row);
  DoorWrite(text);
}

void BlankAt(int column, int row, int width) { WriteAt(column, row, std::string(width, ' ')); }

void DrawSectionHeading(int row, std::string_view heading) {
  SetColors(7, 0);
  DoorGotoXY(1, row);
  DoorWrite(std::string{static_cast<char>(kRightHalf)} + Repeat(kSquare, 3));
  SetColors(14, 0);
  DoorWrite(heading);
  SetColors(7, 0);
  const int used = 4 + static_cast<int>(heading.size());
  DoorWrite(Repeat(kSquare, kStatsWidth - 2 - used) + static_cast<char>(kLightShade) +
            static_cast<char>(kLeftHalf));
}

void DrawInnerRule(int row) {
  SetColors(7, 0);
  WriteAt(1, row,
          std::string{static_cast<char>(kRightHalf), static_cast<char>(kLightShade), ' '} +
              Repeat(kHLine, 37) + ' ' + static_cast<char>(kLightShade) +
              static_cast<char>(kLeftHalf));
}

struct StatsLabel {
  int column;
  int row;
  const char* text;
};
constexpr StatsLabel kStatsLabels[] = {
    {4, 5, "Name:"},
    {4, 6, "Day :"},
    {28, 6, "Time  In: "},
    {4, 7, "Days Played:"},
    {28, 7, "Time Out: "},
    {4, 8, "Today's High:"},
    {4, 9, "Player's Name:"},
    {4, 13, "Questions Answered:"},
    {4, 14, "Questions Right:"},
    {26, 14, "Average:"},
    {4, 15, "Questions Wrong:"},
    {4, 19, "Questions Answered:"},
    {27, 19, "Remaining:"},
    {4, 20, "Questions Right:"},
    {26, 20, "Average:"},
    {4, 21, "Questions Wrong:"},
};

void DrawPlainRow(int row) {
  SetColors(7, 0);
  WriteAt(1, row,
          std::string{static_cast<char>(kRightHalf), static_cast<char>(kLightShade)} +
              std::string(kStatsWidth - 4, ' ') + static_cast<char>(kLightShade) +
              static_cast<char>(kLeftHalf));
}

void WriteDayText() {
  DoorGotoXY(10, 6);
  DoorWrite(GameDate.MonthName);
  DoorWrite(" ");
  WriteNumber(Game.PlayDay);
  DoorWrite(OrdinalSuffix(Game.PlayDay));
}

void WritePercentField(int column, int row, double percent) {
  BlankAt(column, row, 7);
  WriteAt(column, row, PercentText(percent));
}

// Answered, remaining, right, wrong and the average of the day being played;
// the day's average is stored into the player here.
void WriteDailyValues(bool clearFields) {
  PlayerRecord& player = Game.CurrentPlayer;
  const int day = Game.PlayDay;
  const int16_t answered = DayAnswered(player, day);
  const int16_t right = DayRight(player, day);
  const int16_t wrong = DayWrong(player, day);

  if (clearFields) BlankAt(25, 19, 2);
  DoorGotoXY(24, 19);
  WriteNumber(answered);
  BlankAt(38, 19, 2);
  DoorGotoXY(38, 19);
  WriteNumber(static_cast<int16_t>(GameSettings.QuestionsPerDay - answered));
  if (clearFields) BlankAt(21, 20, 3);
  DoorGotoXY(21, 20);
  WriteNumber(right);
  if (clearFields) BlankAt(21, 21, 3);
  DoorGotoXY(21, 21);
  WriteNumber(wrong);

  if (right + wrong > 0) {
    // Answered normally equals right + wrong; a record where it does not
    // still must not divide by zero.
    const int divisor = answered > 0 ? answered : right + wrong;
    const double percent = static_cast<double>(right) / divisor * 100.0;
    SetDayPercent(player, day, percent);
    WritePercentField(35, 20, percent);
  } else {
    BlankAt(35, 20, 7);
    WriteAt(35, 20, "00.00%");
  }
}

}  // namespace

void SetColors(int foreground, int background) {
  DoorSetForeground(foreground);
  DoorSetBackground(background);
}

void WriteNumber(int16_t value) { DoorWrite(std::to_string(value)); }

void ParkCursor() {
  SetColors(0, 0);
  DoorGotoXY(78, 22);
  DoorWrite(" ");
  DoorGotoXY(78, 22);
}

// The logo is 28 columns wide: a shaded frame, a solid white outline and the
// product name in yellow inside it.
void DrawTitleLogo(int column, int row) {
  constexpr std::string_view lettering = " Q U I Z  A L M A N A C ";
  constexpr int kInner = static_cast<int>(lettering.size());

  for (int line = 0; line < 3; ++line) {
    DoorGotoXY(column, row + line);
    SetColors(7, 0);
    DoorWriteChar(kLightShade);
    SetColors(15, 0);
    if (line == 0) {
      DoorWrite(Repeat(kLowerHalf, kInner + 2));
    } else if (line == 2) {
      DoorWrite(Repeat(kUpperHalf, kInner + 2));
    } else {
      DoorWriteChar(kFullBlock);
      SetColors(14, 0);
      DoorWrite(lettering);
      SetColors(15, 0);
      DoorWriteChar(kFullBlock);
    }
    SetColors(7, 0);
    DoorWriteChar(kLightShade);
  }
}

void DrawStatsScreen() {
  SetColors(7, 0);
  DoorClearScreen();
  WriteAt(1, 2, Repeat(kLowerHalf, kStatsWidth));
  DrawTitleLogo(kStatsLogoColumn, 2);

  DrawSectionHeading(3, "Player Statistics ");
  DrawSectionHeading(11, "Overall Statistics");
  DrawSectionHeading(17, "Daily Statistics");
  for (int row : {4, 10, 12, 16, 18, 22}) DrawInnerRule(row);
  for (int row : {5, 6, 7, 8, 9, 13, 14, 15, 19, 20, 21}) DrawPlainRow(row);
  SetColors(7, 0);
  WriteAt(1, 23, Repeat(kUpperHalf, kStatsWidth));

  SetColors(14, 0);
  for (const StatsLabel& label : kStatsLabels) WriteAt(label.column, label.row, label.text);
}

void ShowStats() {
  ReadChampions();
  const PlayerRecord& player = Game.CurrentPlayer;
  SetColors(15, 0);
  WriteAt(10, 5, PlayerRecordName(player));
  WriteDayText();
  DoorGotoXY(38, 6);
  WriteNumber(static_cast<int16_t>(DoorMinutesUsed()));
  DoorGotoXY(17, 7);
  WriteNumber(DaysPlayed(player));
  DoorGotoXY(38, 7);
  WriteNumber(DoorMinutesLeft());
  WriteAt(18, 8, ChampionScoreText(Champions, Game.PlayDay));
  WriteAt(19, 9, ChampionName(Champions, Game.PlayDay));
  ShowScores();
}

void ShowScores() {
  PlayerRecord& player = Game.CurrentPlayer;
  const int16_t right = MonthRight(player);
  const int16_t wrong = MonthWrong(player);
  SetColors(15, 0);
  DoorGotoXY(24, 13);
  WriteNumber(static_cast<int16_t>(right + wrong));
  DoorGotoXY(21, 14);
  WriteNumber(right);
  DoorGotoXY(21, 15);
  WriteNumber(wrong);
  if (right + wrong > 0) {
    const double percent = static_cast<double>(right) / (right + wrong) * 100.0;
    SetMonthPercent(player, percent);
    WritePercentField(35, 14, percent);
  } else {
    SetMonthPercent(player, 0.0);
    BlankAt(35, 14, 7);
    WriteAt(35, 14, "00.00%");
  }
  WriteDailyValues(false);
}

void RefreshDayPanel() {
  const PlayerRecord& player = Game.CurrentPlayer;
  SetColors(15, 0);
  BlankAt(10, 6, 15);
  WriteDayText();
  BlankAt(17, 7, 3);
  DoorGotoXY(17, 7);
  WriteNumber(DaysPlayed(player));
  BlankAt(18, 8, 7);
  WriteAt(18, 8, ChampionScoreText(Champions, Game.PlayDay));
  BlankAt(19, 9, 21);
  WriteAt(19, 9, ChampionName(Champions, Game.PlayDay));
  WriteDailyValues(true);
}

void RefreshTimes() {
  const int16_t left = DoorMinutesLeft();
  if (left == Game.LastMinutesShown) return;
  Game.LastMinutesShown = left;
  SetColors(15, 0);
  BlankAt(38, 6, 3);
  DoorGotoXY(38, 6);
  WriteNumber(static_cast<int16_t>(DoorMinutesUsed()));
  BlankAt(38, 7, 3);
  DoorGotoXY(38, 7);
  WriteNumber(left);
}

void DrawTopicPanel() {
  SetColors(12, 0);
  WriteAt(56, 6, "TRIVIA TOPIC");
  SetColors(7, 0);
  WriteAt(56, 7, Repeat(kHLine, 12));
  const std::string rule = std::string{static_cast<char>(kRightHalf),
                                       static_cast<char>(kLightShade)} +
                           Repeat(kSquare, 30) + static_cast<char>(kLightShade) +
                           static_cast<char>(kLeftHalf);
  WriteAt(45, 10, rule);
  WriteAt(45, 21, rule);
}

void ShowMessageScreen(std::string_view line1, std::string_view line2, std::string_view line3) {
  SetColors(7, 0);
  DoorClearScreen();
  DrawTitleLogo(27, 6);
  const std::string messageRule = Repeat(kHLine, 34);
  SetColors(7, 0);
  WriteAt(24, 9, messageRule);
  SetColors(14, 0);
  WriteAt(24, 10, line1);
  WriteAt(24, 11, line2);
  WriteAt(24, 12, line3);
  SetColors(7, 0);
  WriteAt(24, 13, messageRule);
}
