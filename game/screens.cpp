// The statistics screen on the left, the topic panel frame on the right, the
// framed message screen and the small output helpers every game screen uses.
#include "game/screens.h"

#include <string>

#include "common/text.h"
#include "door/chat.h"
#include "door/console.h"
#include "door/session.h"
#include "game/data_files.h"
#include "game/number_text.h"
#include "game/records.h"
#include "game/state.h"

namespace {

// Code page 437 block and line characters.
constexpr char kLowerHalf = '\xDC', kUpperHalf = '\xDF', kLeftHalf = '\xDD', kRightHalf = '\xDE';
constexpr char kLightShade = '\xB0', kSquare = '\xFE', kFullBlock = '\xDB', kHLine = '\xC4';

constexpr int kStatsWidth = 43;     // columns 1-43
constexpr int kStatsLogoColumn = 48;

// The champions record the day panel names the day's champion from, kept
// between the reading and a later refresh of the panel.
ChampionsRecord dayPanelChampions{};

// Fills the field with spaces in whatever colours are in force, so callers set the colours first.
// WriteNumber does not pad, which is why a field whose new value may be shorter is blanked before
// it is written.
void BlankAt(int column, int row, int width) { WriteAt(column, row, Repeat(' ', width)); }

void NumberAt(int column, int row, int16_t value) {
  DoorGotoXY(column, row);
  WriteNumber(value);
}

// Draws a row exactly kStatsWidth wide: four border characters, the heading, squares as filler and
// two closing characters. "Daily Statistics" has 16 characters, so used is 20 and 21 squares
// follow, giving 20 + 21 + 2 = 43. A heading may have at most 37 characters before the filler
// count goes below zero.
void DrawSectionHeading(int row, std::string_view heading) {
  const int used = 4 + static_cast<int>(heading.size());
  WriteColoredAt(1, row, Colour::LightGrey, Colour::Black, kRightHalf + Repeat(kSquare, 3));
  WriteColored(Colour::Yellow, Colour::Black, heading);
  WriteColored(Colour::LightGrey, Colour::Black,
               Repeat(kSquare, kStatsWidth - 2 - used) + kLightShade + kLeftHalf);
}

void DrawInnerRule(int row) {
  WriteColoredAt(1, row, Colour::LightGrey, Colour::Black,
                 std::string{kRightHalf, kLightShade, ' '} + Repeat(kHLine, 37) +
                     std::string{' ', kLightShade, kLeftHalf});
}

void DrawPlainRow(int row) {
  // The braces make a string of these two characters; parentheses would select the constructor
  // taking a count and a character. The widths add up to 2 + 39 + 2 = 43.
  WriteColoredAt(1, row, Colour::LightGrey, Colour::Black,
                 std::string{kRightHalf, kLightShade} + Repeat(' ', kStatsWidth - 4) +
                     std::string{kLightShade, kLeftHalf});
}

// A fixed caption of the statistics screen. The values are placed by separate coordinates in
// ShowStats, ShowScores, WriteDailyValues, RefreshDayPanel and RefreshTimes, so moving a label
// means moving its value there too: "Days Played:" fills columns 4-15 of row 7 and its number
// starts at 17.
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

void WriteDayText() {
  WriteColoredAt(
      10, 6, Colour::White, Colour::Black,
      GameDate.MonthName + " " + std::to_string(Game.PlayDay) + OrdinalSuffix(Game.PlayDay));
}

// Seven columns hold the longest text expected, "100.00%", so a shorter percentage leaves no
// character of the previous one behind.
void WritePercentField(int column, int row, std::string_view text) {
  BlankAt(column, row, 7);
  WriteColoredAt(column, row, Colour::White, Colour::Black, text);
}

// Answered, remaining, right, wrong and the average of the day being played;
// the day's average is stored into the player here.
void WriteDailyValues(bool clearFields) {
  PlayerRecord& player = Game.CurrentPlayer;
  const int day = Game.PlayDay;
  const int16_t answered = DayAnswered(player, day);
  const int16_t right = DayRight(player, day);
  const int16_t wrong = DayWrong(player, day);

  SetColors(Colour::White, Colour::Black);
  // The number starts at column 24 and overwrites that column itself, so only the columns after it
  // need blanking. This matters when the panel switches to another day, whose counts may have
  // fewer digits.
  if (clearFields) BlankAt(25, 19, 2);
  NumberAt(24, 19, answered);
  // Blanked on every call because this count goes down as questions are answered: writing 9 over
  // 10 would otherwise read 90.
  BlankAt(38, 19, 2);
  NumberAt(38, 19, static_cast<int16_t>(GameSettings.QuestionsPerDay - answered));
  if (clearFields) BlankAt(21, 20, 3);
  NumberAt(21, 20, right);
  if (clearFields) BlankAt(21, 21, 3);
  NumberAt(21, 21, wrong);

  if (right + wrong > 0) {
    // Answered normally equals right + wrong; a record where it does not
    // still must not divide by zero.
    const int divisor = answered > 0 ? answered : right + wrong;
    // The cast keeps this from being a whole-number division: 7 right of 10 gives 70.0, where 7 /
    // 10 would give 0.
    const double percent = static_cast<double>(right) / divisor * 100.0;
    SetDayPercent(player, day, percent);
    WritePercentField(35, 20, PercentText(percent));
  } else {
    WritePercentField(35, 20, "00.00%");
  }
}

}  // namespace

// The colours stay in force after the call. WriteAt, WriteNumber, BlankAt and NumberAt rely on
// that, while the WriteColored functions change them for whatever is written next.
void SetColors(int foreground, int background) {
  DoorSetForeground(foreground);
  DoorSetBackground(background);
}

void WriteAt(int column, int row, std::string_view text) {
  DoorGotoXY(column, row);
  DoorWrite(text);
}

void WriteColored(int foreground, int background, std::string_view text) {
  SetColors(foreground, background);
  DoorWrite(text);
}

void WriteColoredAt(int column, int row, int foreground, int background, std::string_view text) {
  DoorGotoXY(column, row);
  WriteColored(foreground, background, text);
}

void WriteNumber(int16_t value) { DoorWrite(std::to_string(value)); }

void WriteStoredAt(int column, int row, std::string_view text) {
  DoorGotoXY(column, row);
  DoorWriteStored(text);
}

void WriteStoredColored(int foreground, int background, std::string_view text) {
  SetColors(foreground, background);
  DoorWriteStored(text);
}

void WriteStoredColoredAt(int column, int row, int foreground, int background,
                          std::string_view text) {
  DoorGotoXY(column, row);
  WriteStoredColored(foreground, background, text);
}

void ClearLineFrom(int column, int row) {
  DoorGotoXY(column, row);
  DoorClearEol();
}

void ClearRows(int column, int firstRow, int lastRow) {
  for (int row = firstRow; row <= lastRow; ++row) ClearLineFrom(column, row);
}

// Leaves black on black in force, so the next output must set its own colours to be visible.
// Writing the blank moves the cursor on, hence the second positioning.
void ParkCursor() {
  WriteColoredAt(78, 22, Colour::Black, Colour::Black, " ");
  DoorGotoXY(78, 22);
}

uint8_t ReadScreenKey(const ScreenRedraw& redraw) {
  for (;;) {
    if (DoorSession.ChatOccurred) {
      // Marked as handled before the redraw, so a chat that sets the flag again while the screen
      // is being drawn is still noticed: the next key is dropped and the screen drawn once more.
      DoorChatHandled();
      redraw();
    }
    const uint8_t key = DoorReadKey();
    if (!DoorSession.ChatOccurred) return key;
  }
}

bool ReadYesNo(const ScreenRedraw& redraw) {
  for (;;) {
    const uint8_t key = ReadScreenKey(redraw);
    if (key == 'Y' || key == 'y') return true;
    if (key == 'N' || key == 'n') return false;
  }
}

bool AskYesNo(const ScreenRedraw& drawPrompt, const ScreenRedraw& redraw) {
  drawPrompt();
  // redraw runs first because it may clear the whole screen, as the score card's does, and would
  // wipe a prompt drawn before it. Capturing by reference works because ReadYesNo has finished
  // with the callback before this function returns.
  return ReadYesNo([&] {
    redraw();
    drawPrompt();
  });
}

// The logo is 28 columns wide: a shaded frame, a solid white outline and the
// product name in yellow inside it.
void DrawTitleLogo(int column, int row) {
  constexpr std::string_view lettering = " Q U I Z  A L M A N A C ";
  // Taken from the lettering so that the outline follows its length: 24 characters, plus two for
  // the outline and two for the shading, make the 28 columns.
  constexpr int kInner = static_cast<int>(lettering.size());

  for (int line = 0; line < 3; ++line) {
    WriteColoredAt(column, row + line, Colour::LightGrey, Colour::Black,
                   std::string(1, kLightShade));
    if (line == 0) {
      WriteColored(Colour::White, Colour::Black, Repeat(kLowerHalf, kInner + 2));
    } else if (line == 2) {
      WriteColored(Colour::White, Colour::Black, Repeat(kUpperHalf, kInner + 2));
    } else {
      WriteColored(Colour::White, Colour::Black, std::string(1, kFullBlock));
      WriteColored(Colour::Yellow, Colour::Black, lettering);
      WriteColored(Colour::White, Colour::Black, std::string(1, kFullBlock));
    }
    WriteColored(Colour::LightGrey, Colour::Black, std::string(1, kLightShade));
  }
}

// Draws only the frame and labels; ShowStats fills in the values afterwards. The headings, inner
// rules and plain rows together cover rows 3-22 once each, between the borders on rows 2 and 23.
// The labels come last because DrawPlainRow blanks the inside of its row.
void DrawStatsScreen() {
  SetColors(Colour::LightGrey, Colour::Black);
  DoorClearScreen();
  WriteColoredAt(1, 2, Colour::LightGrey, Colour::Black, Repeat(kLowerHalf, kStatsWidth));
  DrawTitleLogo(kStatsLogoColumn, 2);

  DrawSectionHeading(3, "Player Statistics ");
  DrawSectionHeading(11, "Overall Statistics");
  DrawSectionHeading(17, "Daily Statistics");
  for (int row : {4, 10, 12, 16, 18, 22}) DrawInnerRule(row);
  for (int row : {5, 6, 7, 8, 9, 13, 14, 15, 19, 20, 21}) DrawPlainRow(row);
  WriteColoredAt(1, 23, Colour::LightGrey, Colour::Black, Repeat(kUpperHalf, kStatsWidth));

  for (const StatsLabel& label : kStatsLabels)
    WriteColoredAt(label.column, label.row, Colour::Yellow, Colour::Black, label.text);
}

// Blanks few of its fields, so it expects the freshly drawn screen of DrawStatsScreen.
void ShowStats() {
  dayPanelChampions = ReadChampions();
  const PlayerRecord& player = Game.CurrentPlayer;
  WriteStoredColoredAt(10, 5, Colour::White, Colour::Black, PlayerRecordName(player));
  WriteDayText();
  NumberAt(38, 6, static_cast<int16_t>(DoorMinutesUsed()));
  NumberAt(17, 7, DaysPlayed(player));
  NumberAt(38, 7, DoorMinutesLeft());
  WriteStoredColoredAt(18, 8, Colour::White, Colour::Black,
                       ChampionScoreText(dayPanelChampions, Game.PlayDay));
  WriteStoredColoredAt(19, 9, Colour::White, Colour::Black,
                       ChampionName(dayPanelChampions, Game.PlayDay));
  ShowScores();
}

// Besides showing the month's figures, this stores the month's average in the current player: 30
// right and 10 wrong give 75.0. The standings rank by that average times right minus wrong, so it
// must be worked out again when the counts change. With no answers it is set to zero, which also
// avoids dividing by zero.
void ShowScores() {
  PlayerRecord& player = Game.CurrentPlayer;
  const int16_t right = MonthRight(player);
  const int16_t wrong = MonthWrong(player);
  SetColors(Colour::White, Colour::Black);
  NumberAt(24, 13, static_cast<int16_t>(right + wrong));
  NumberAt(21, 14, right);
  NumberAt(21, 15, wrong);
  if (right + wrong > 0) {
    const double percent = static_cast<double>(right) / (right + wrong) * 100.0;
    SetMonthPercent(player, percent);
    WritePercentField(35, 14, PercentText(percent));
  } else {
    SetMonthPercent(player, 0.0);
    WritePercentField(35, 14, "00.00%");
  }
  WriteDailyValues(false);
}

// Overwrites the panel in place without clearing the screen, so the date, score and name fields
// are blanked first in case the new day's texts are shorter. The champion comes from the kept
// record and no file is read.
void RefreshDayPanel() {
  SetColors(Colour::White, Colour::Black);
  BlankAt(10, 6, 15);
  WriteDayText();
  NumberAt(17, 7, DaysPlayed(Game.CurrentPlayer));
  BlankAt(18, 8, 7);
  WriteStoredColoredAt(18, 8, Colour::White, Colour::Black,
                       ChampionScoreText(dayPanelChampions, Game.PlayDay));
  BlankAt(19, 9, 21);
  WriteStoredColoredAt(19, 9, Colour::White, Colour::Black,
                       ChampionName(dayPanelChampions, Game.PlayDay));
  WriteDailyValues(true);
}

void KeepDayPanelChampions(const ChampionsRecord& champions) { dayPanelChampions = champions; }

void RefreshTimes() {
  const int16_t left = DoorMinutesLeft();
  // Nothing is sent while the minutes left are unchanged, so frequent calls cost little output.
  // Both times are rewritten together when they do change.
  if (left == Game.LastMinutesShown) return;
  Game.LastMinutesShown = left;
  SetColors(Colour::White, Colour::Black);
  BlankAt(38, 6, 3);
  NumberAt(38, 6, static_cast<int16_t>(DoorMinutesUsed()));
  // Without the blanking, going from 100 to 99 minutes would show 990.
  BlankAt(38, 7, 3);
  NumberAt(38, 7, left);
}

void DrawTopicPanel() {
  WriteColoredAt(56, 6, Colour::LightRed, Colour::Black, "TRIVIA TOPIC");
  WriteColoredAt(56, 7, Colour::LightGrey, Colour::Black, Repeat(kHLine, 12));
  // The rule is 2 + 30 + 2 = 34 columns wide and spans columns 45-78; the 12-character title at
  // column 56 is centred over it.
  const std::string rule =
      std::string{kRightHalf, kLightShade} + Repeat(kSquare, 30) + kLightShade + kLeftHalf;
  WriteColoredAt(45, 10, Colour::LightGrey, Colour::Black, rule);
  WriteColoredAt(45, 21, Colour::LightGrey, Colour::Black, rule);
}

// The logo in columns 27-54 and the rules in columns 24-57 share one centre. The lines are written
// from column 24 as given, neither centred nor cut, so callers pad them with leading blanks and
// keep them within 34 characters to stay inside the rules.
void ShowMessageScreen(std::string_view line1, std::string_view line2, std::string_view line3) {
  SetColors(Colour::LightGrey, Colour::Black);
  DoorClearScreen();
  DrawTitleLogo(27, 6);
  const std::string messageRule = Repeat(kHLine, 34);
  WriteColoredAt(24, 9, Colour::LightGrey, Colour::Black, messageRule);
  WriteColoredAt(24, 10, Colour::Yellow, Colour::Black, line1);
  WriteColoredAt(24, 11, Colour::Yellow, Colour::Black, line2);
  WriteColoredAt(24, 12, Colour::Yellow, Colour::Black, line3);
  WriteColoredAt(24, 13, Colour::LightGrey, Colour::Black, messageRule);
}
