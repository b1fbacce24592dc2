#pragma once
// The player statistics screen, the topic panel frame, the framed message
// screens, and the output helpers all game screens use.
#include <cstdint>
#include <functional>
#include <string_view>

#include "game/records.h"

void SetColors(int foreground, int background);
// The text from column,row in the colours already set.
void WriteAt(int column, int row, std::string_view text);
// The text at the cursor, or from column,row, in the colours given.
void WriteColored(int foreground, int background, std::string_view text);
void WriteColoredAt(int column, int row, int foreground, int background, std::string_view text);
void WriteNumber(int16_t value);
// The same for text from a data, topic or settings file (DoorWriteStored):
// it never reaches the caller as a control code.
void WriteStoredAt(int column, int row, std::string_view text);
void WriteStoredColored(int foreground, int background, std::string_view text);
void WriteStoredColoredAt(int column, int row, int foreground, int background,
                          std::string_view text);
// Blanks the row from column to its end.
void ClearLineFrom(int column, int row);
// Blanks the rows firstRow-lastRow from column to their end: every named
// panel of the game screens is cleared this way.
void ClearRows(int column, int firstRow, int lastRow);
void ParkCursor();
// Draws a waiting screen again as it stood, its prompt included.
using ScreenRedraw = std::function<void()>;
// The next key. After the sysop's chat (and before the first key when a chat
// has not been noticed yet) the screen is drawn again with redraw and the
// wait goes on, so the code the chat hands back is never taken as a key.
uint8_t ReadScreenKey(const ScreenRedraw& redraw);
// Waits for Y or N in either case, ignoring every other key; true for yes.
bool ReadYesNo(const ScreenRedraw& redraw);
// The prompt drawn, then ReadYesNo; after a chat the screen is drawn again
// with redraw and the prompt on it.
bool AskYesNo(const ScreenRedraw& drawPrompt, const ScreenRedraw& redraw);
void DrawTitleLogo(int column, int row);  // three rows in colours 7, 15 and 14 on 0
void DrawStatsScreen();
// Reads the champions record for the day panel (RefreshDayPanel).
void ShowStats();
void ShowScores();
// The day panel again for PlayDay, its champion from the champions record
// last read for it: by ShowStats, or by the last save (KeepDayPanelChampions).
void RefreshDayPanel();
void KeepDayPanelChampions(const ChampionsRecord& champions);
void RefreshTimes();
void DrawTopicPanel();
void ShowMessageScreen(std::string_view line1, std::string_view line2, std::string_view line3);
