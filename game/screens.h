#pragma once
// The player statistics screen, the topic panel frame, the framed message
// screens, and the output helpers all game screens use.
#include <cstdint>
#include <string_view>

void SetColors(int foreground, int background);
// The text from column,row in the colours already set.
void WriteAt(int column, int row, std::string_view text);
// The text at the cursor, or from column,row, in the colours given.
void WriteColored(int foreground, int background, std::string_view text);
void WriteColoredAt(int column, int row, int foreground, int background, std::string_view text);
void WriteNumber(int16_t value);
// Blanks the row from column to its end.
void ClearLineFrom(int column, int row);
void ParkCursor();
// Waits for Y or N in either case, ignoring every other key; true for yes.
bool ReadYesNo();
void DrawTitleLogo(int column, int row);  // three rows in colours 7, 15 and 14 on 0
void DrawStatsScreen();
void ShowStats();
void ShowScores();
void RefreshDayPanel();
void RefreshTimes();
void DrawTopicPanel();
void ShowMessageScreen(std::string_view line1, std::string_view line2, std::string_view line3);
