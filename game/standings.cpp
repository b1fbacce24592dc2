#include "game/standings.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/record_file.h"
#include "common/text.h"
#include "door/console.h"
#include "game/data_files.h"
#include "game/number_text.h"
#include "game/player_scan.h"
#include "game/screens.h"
#include "game/state.h"

namespace {

double Key(const StandingsEntry& entry) { return entry.Weight * entry.Average; }

// The card's first page holds 12 players, every later page 11.
constexpr int kFirstPageRows = 12, kPageRows = 11, kFirstRow = 6, kLastRow = 17;

bool PageBreakBefore(int position) {
  return position >= kFirstPageRows && (position - kFirstPageRows) % kPageRows == 0;
}

void WriteRun(uint8_t ch, int count) {
  DoorWrite(Repeat(static_cast<char>(ch), count));
}

void WriteRule(int column, int row, uint8_t end, uint8_t fill, int count, uint8_t lastEnd) {
  DoorGotoXY(column, row);
  DoorWriteChar(end);
  WriteRun(fill, count);
  DoorWriteChar(lastEnd);
}

void DrawFrame() {
  SetColors(Colour::LightGrey, Colour::Black);
  WriteRun(' ', 6);
  DoorWriteChar(0xB1);
  WriteRun(0xC4, 65);
  DoorWriteChar(0xB1);
  DoorWriteLn();
  SetColors(Colour::White, Colour::Black);
  WriteAt(9, 3, "Player's              Last   Days  Questions Questions  Monthly");
  WriteAt(11, 4, "Name               Played Played   Right     Wrong    Average");
  SetColors(Colour::LightGrey, Colour::Black);
  WriteRule(8, 5, 0xB0, 0xDF, 63, 0xB0);
  WriteRule(8, 18, 0xB0, 0xDC, 63, 0xB0);
  WriteRule(9, 20, 0xDE, 0xC4, 61, 0xDD);
  WriteRule(7, 22, 0xB1, 0xC4, 65, 0xB1);
}

// A high-score line centred on the length of its two texts; with a combined
// length outside 1-32 it starts wherever the cursor is.
void WriteHighScoreLine(int row, int centre, std::string_view label, const std::string& name,
                        const std::string& score) {
  int length = int(name.size() + score.size());
  if (length >= 1 && length <= 32) DoorGotoXY(centre - (length + 1) / 2, row);
  WriteColored(Colour::White, Colour::Black, label);
  WriteStoredColored(Colour::LightRed, Colour::Black, name);
  WriteColored(Colour::White, Colour::Black, " With ");
  WriteStoredColored(Colour::Yellow, Colour::Black, score);
}

void WritePlayerRow(const PlayerRecord& player, int row) {
  SetColors(Colour::Yellow, Colour::Black);
  WriteStoredAt(9, row, PlayerRecordName(player));
  int16_t lastDay = LastDayPlayed(player);
  SetColors(Colour::White, Colour::Black);
  DoorGotoXY(lastDay >= 1 && lastDay <= 9 ? 32 : 31, row);
  WriteNumber(lastDay);
  DoorWrite(OrdinalSuffix(lastDay));
  int16_t days = DaysPlayed(player);
  DoorGotoXY(days <= 9 ? 40 : 39, row);
  WriteNumber(days);
  SetColors(Colour::Yellow, Colour::Black);
  int16_t right = MonthRight(player);
  DoorGotoXY(right >= 100 ? 47 : right >= 10 ? 48 : 49, row);
  WriteNumber(right);
  int16_t wrong = MonthWrong(player);
  DoorGotoXY(wrong >= 100 ? 57 : 58, row);
  WriteNumber(wrong);
  double average = MonthPercent(player);
  WriteAt(average >= 100.0 ? 65 : 66, row, PercentText(average));
}

void DrawMorePrompt() {
  WriteColoredAt(35, 23, Colour::White, Colour::Black, "More ");
  WriteColored(Colour::Yellow, Colour::Black, "[");
  WriteColored(Colour::White, Colour::Black, "Y/N");
  WriteColored(Colour::Yellow, Colour::Black, "]");
  WriteColored(Colour::White, Colour::Black, " ?");
}

void DrawAnyKeyPrompt() {
  WriteColoredAt(32, 23, Colour::White, Colour::Black, "* ");
  WriteColored(Colour::Yellow, Colour::Black, "Press Any Key ");
  WriteColored(Colour::White, Colour::Black, "*");
}

// Everything but the players' rows, from the champions record in memory.
void DrawCard() {
  DoorClearScreen();
  WriteColoredAt(ScoreCardTitleColumn(GameDate.Month), 1, Colour::LightRed, Colour::Black, "* ");
  WriteColored(Colour::Yellow, Colour::Black, GameDate.MonthName);
  WriteColored(Colour::White, Colour::Black, " Score Card ");
  WriteColored(Colour::LightRed, Colour::Black, "*");
  DoorWriteLn();
  DrawFrame();
  WriteHighScoreLine(19, 24, "Last Month's High Score Was ", LastMonthName(Game.Champions),
                     LastMonthScoreText(Game.Champions));
  WriteHighScoreLine(21, 27, "Record High Score Was ", RecordName(Game.Champions),
                     RecordScoreText(Game.Champions));
}

// The card as it stands with the players from first up to before end on
// the page, read again from the open player file.
void DrawCardPage(RecordFile& file, const StandingsTable& table, size_t first, size_t end) {
  DrawCard();
  int row = kFirstRow;
  for (size_t p = first; p < end; ++p) {
    RecordFileRead(file, table[p].RecordNumber, Game.OtherPlayer.bytes);
    WritePlayerRow(Game.OtherPlayer, row++);
  }
}

// "More [Y/N] ?": true to go on with a cleared page, false to leave the card.
bool AskForMore(const ScreenRedraw& redrawPage) {
  if (!AskYesNo(DrawMorePrompt, redrawPage)) return false;
  ClearLineFrom(35, 23);
  SetColors(Colour::Black, Colour::Black);
  SetColors(Colour::LightGrey, Colour::Black);
  for (int row = kFirstRow; row <= kLastRow; ++row) ClearLineFrom(3, row);
  return true;
}

}  // namespace

int ScoreCardTitleColumn(int month) {
  switch (month) {
    case 9: return 29;
    case 3: case 4: case 8: return 31;
    case 6: case 7: return 32;
    case 5: return 33;
    default: return 30;
  }
}

// A diminishing-gap insertion sort; its exact steps decide the order of equal
// keys, which are never exchanged. Each step moves the entry being inserted
// down past every greater key one gap at a time, exactly as exchanging it
// with each would; the keys are worked out once and sorted with the entries'
// places, which are then put in their new order.
void SortStandings(StandingsTable& table, int lastIndex) {
  if (lastIndex >= int(table.size())) lastIndex = int(table.size()) - 1;
  if (lastIndex < 1) return;
  struct Place {
    double key;
    int32_t entry;
  };
  std::vector<Place> places(size_t(lastIndex) + 1);
  for (int i = 0; i <= lastIndex; ++i) places[size_t(i)] = {Key(table[size_t(i)]), i};
  for (int gap = lastIndex; gap > 0; gap /= 2) {
    for (int i = gap; i <= lastIndex; ++i) {
      const Place moving = places[size_t(i)];
      int j = i - gap;
      for (; j >= 0 && places[size_t(j)].key < moving.key; j -= gap) places[size_t(j + gap)] = places[size_t(j)];
      places[size_t(j + gap)] = moving;
    }
  }
  // The entries are put in their new order in place, one cycle of places at
  // a time, so that the table is never held twice; a place done is marked -1.
  for (int i = 0; i <= lastIndex; ++i) {
    if (places[size_t(i)].entry < 0) continue;
    const StandingsEntry first = table[size_t(i)];
    for (int to = i;;) {
      const int32_t from = places[size_t(to)].entry;
      places[size_t(to)].entry = -1;
      if (from == i) {
        table[size_t(to)] = first;
        break;
      }
      table[size_t(to)] = table[size_t(from)];
      to = from;
    }
  }
}

StandingsEntry StandingsEntryOf(int recordNumber, const PlayerRecord& player, bool zeroWeightIsOne) {
  int16_t weight = int16_t(MonthRight(player) - MonthWrong(player));
  if (weight == 0 && zeroWeightIsOne) weight = 1;
  return {recordNumber, weight, MonthPercent(player)};
}

StandingsTable BuildStandings(RecordFile& file, bool zeroWeightIsOne) {
  StandingsTable table;
  table.reserve(size_t(RecordFileCount(file)));
  ScanPlayers(file, kMonthFigureFields, [&](int r, const PlayerRecord& player) {
    table.push_back(StandingsEntryOf(r, player, zeroWeightIsOne));
    return true;
  });
  SortStandings(table, int(table.size()) - 1);
  return table;
}

StandingsTable BuildStandings(bool zeroWeightIsOne) {
  DataFilesLock lock;
  RecordFile file;
  RecordFileOpenForReading(file, kPlayerFileName, kPlayerRecordSize);
  StandingsTable table = BuildStandings(file, zeroWeightIsOne);
  RecordFileClose(file);
  return table;
}

void ShowScoreCard() {
  ReadChampions();
  DrawCard();

  // Opened under the lock, so that a month change running on another node is
  // waited for rather than ranked from the file it is replacing; the ranked
  // records are then read on through the same open file, so a month change
  // meanwhile cannot take them away.
  RecordFile file;
  StandingsTable table;
  {
    DataFilesLock lock;
    RecordFileOpenForReading(file, kPlayerFileName, kPlayerRecordSize);
    table = BuildStandings(file, true);
  }
  int row = kFirstRow;
  size_t pageFirst = 0;
  for (size_t p = 0; p < table.size(); ++p) {
    if (PageBreakBefore(int(p))) {
      if (!AskForMore([&] { DrawCardPage(file, table, pageFirst, p); })) {
        RecordFileClose(file);
        return;
      }
      row = kFirstRow;
      pageFirst = p;
    }
    RecordFileRead(file, table[p].RecordNumber, Game.OtherPlayer.bytes);
    WritePlayerRow(Game.OtherPlayer, row);
    ++row;
  }
  DrawAnyKeyPrompt();
  ReadScreenKey([&] {
    DrawCardPage(file, table, pageFirst, table.size());
    DrawAnyKeyPrompt();
  });
  RecordFileClose(file);
}
