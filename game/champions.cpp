// The one save of the caller's progress: the answered flags of the topic
// being played, the champion of the day being played and the player record;
// and the screen of the month's daily champions.
#include "game/champions.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "door/console.h"
#include "door/exits.h"
#include "game/data_files.h"
#include "game/number_text.h"
#include "game/records.h"
#include "game/screens.h"
#include "game/state.h"

namespace {

constexpr const char* kTiedName = "Player's Tied";

// The day's percent against the stored champion of PlayDay.
void UpdateDayChampion(ChampionsRecord& champions) {
  const PlayerRecord& player = Game.CurrentPlayer;
  const int day = Game.PlayDay;
  const double percent = DayPercent(player, day);
  const double best = ChampionPercent(champions, day);
  const std::string name = PlayerRecordName(player);
  if (percent > best) {
    SetChampionName(champions, day, name);
    SetChampionPercent(champions, day, percent);
    SetChampionScoreText(champions, day, PercentText(percent));
  } else if (percent == best && best != 0.0 && ChampionName(champions, day) != name) {
    SetChampionName(champions, day, kTiedName);
  }
}

int TitleColumn(int month) {
  switch (month) {
    case 2: case 9: case 11: case 12: return 28;
    case 1: case 10: return 29;
    case 5: return 31;
    default: return 30;
  }
}

std::string FrameRow(int indent, uint8_t end, uint8_t fill, int width) {
  return std::string(indent, ' ') + static_cast<char>(end) +
         std::string(width, static_cast<char>(fill)) + static_cast<char>(end);
}

constexpr int kMonthChangedPauseMs = 3000;

// Under one hold of the data files' lock: nothing is stored when another node
// has begun a new month since the visit began (its player and day belong to
// the month before, whose files are gone). Otherwise the player record is
// stored and committed first, and only then the day's champion, which
// changes only with a complete day: a failed store leaves a champion who
// never names a day that was not stored.
bool StoreInTheVisitsMonth() {
  DataFilesLock lock;
  if (FilesMonthName() != Game.FilesMonth) return false;
  StorePlayer();
  if (DayAnswered(Game.CurrentPlayer, Game.PlayDay) == GameSettings.QuestionsPerDay)
    KeepDayPanelChampions(UpdateChampions(UpdateDayChampion));
  else
    KeepDayPanelChampions(ReadChampions());
  return true;
}

// The answers since the last save are counted nowhere; the caller is told so
// and goes back to the board.
[[noreturn]] void EndForTheNewMonth() {
  SetColors(Colour::LightGrey, Colour::Black);
  DoorClearScreen();
  WriteColoredAt(1, 12, Colour::Yellow, Colour::Black,
                 "A new month began meanwhile: your answers since the last save are not counted.");
  DoorDelay(kMonthChangedPauseMs);
  DoorEnd(0);
}

}  // namespace

void SaveProgress() {
  if (Game.TopicIndex >= 0 && Game.TopicIndex < kMaxTopics)
    std::memcpy(AnsweredMapRow(Game.CurrentPlayer, Game.TopicIndex), Game.TopicProgress,
                sizeof Game.TopicProgress);
  if (!StoreInTheVisitsMonth()) EndForTheNewMonth();
}

namespace {

void ClearForDailyChampions() {
  SetColors(Colour::LightGrey, Colour::Black);
  DoorClearScreen();
}

// The screen but its clearing.
void DrawDailyChampionsOnClearedScreen(const ChampionsRecord& champions) {
  WriteColoredAt(TitleColumn(GameDate.Month), 1, Colour::LightRed, Colour::Black, "* ");
  WriteColored(Colour::Yellow, Colour::Black, GameDate.MonthName);
  WriteColored(Colour::White, Colour::Black, " Daily Champs");
  SetColors(Colour::LightRed, Colour::Black);
  DoorWriteLn(" *");

  SetColors(Colour::LightGrey, Colour::Black);
  WriteAt(1, 2, FrameRow(4, 0xB1, 0xC4, 69));
  SetColors(Colour::Yellow, Colour::Black);
  WriteAt(1, 3, "       Day  Player               Score   Day  Player               Score");
  SetColors(Colour::LightGrey, Colour::Black);
  WriteAt(1, 4, FrameRow(5, 0xB0, 0xDF, 67));
  WriteAt(1, 22, FrameRow(5, 0xB0, 0xDC, 67));

  const int days = std::clamp<int>(GameDate.DaysInMonth, 0, 31);
  for (int day = 1; day <= days; ++day) {
    const int x = day % 2 == 1 ? 8 : 42;
    const int row = 6 + (day - 1) / 2;
    WriteColoredAt(x, row, Colour::White, Colour::Black, std::to_string(day) + OrdinalSuffix(day));
    WriteStoredColoredAt(x + 5, row, Colour::Yellow, Colour::Black,
                         ChampionName(champions, day));
    // Both widths of the score text end in the same column.
    const int scoreColumn = ChampionPercent(champions, day) >= 100.0 ? x + 25 : x + 26;
    WriteStoredColoredAt(scoreColumn, row, Colour::LightRed, Colour::Black,
                         ChampionScoreText(champions, day));
  }

  WriteColoredAt(32, 23, Colour::LightRed, Colour::Black, "*");
  WriteColored(Colour::White, Colour::Black, " Press Any Key ");
  WriteColored(Colour::LightRed, Colour::Black, "*");
}

void DrawDailyChampions(const ChampionsRecord& champions) {
  ClearForDailyChampions();
  DrawDailyChampionsOnClearedScreen(champions);
}

}  // namespace

// The screen is cleared before the file is read, so the caller sees the
// answer to his key begin at once.
void ShowDailyChampions() {
  ClearForDailyChampions();
  const ChampionsRecord champions = ReadChampions();
  DrawDailyChampionsOnClearedScreen(champions);
  ReadScreenKey([&] { DrawDailyChampions(champions); });
}
