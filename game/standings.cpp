#include "game/standings.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/record_file.h"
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
// The players ranked when the card opens: its first 93 pages.
constexpr int kCardPlaces = kFirstPageRows + 92 * kPageRows;
static_assert(kCardPlaces == 1024);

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

// Everything but the players' rows.
void DrawCard(const ChampionsRecord& champions) {
  DoorClearScreen();
  WriteColoredAt(ScoreCardTitleColumn(GameDate.Month), 1, Colour::LightRed, Colour::Black, "* ");
  WriteColored(Colour::Yellow, Colour::Black, GameDate.MonthName);
  WriteColored(Colour::White, Colour::Black, " Score Card ");
  WriteColored(Colour::LightRed, Colour::Black, "*");
  DoorWriteLn();
  DrawFrame();
  WriteHighScoreLine(19, 24, "Last Month's High Score Was ", LastMonthName(champions),
                     LastMonthScoreText(champions));
  WriteHighScoreLine(21, 27, "Record High Score Was ", RecordName(champions),
                     RecordScoreText(champions));
}

// The card as it stands with the players from first up to before end on
// the page, read again from the open player file.
void DrawCardPage(RecordFile& file, const ChampionsRecord& champions, const StandingsTable& table,
                  size_t first, size_t end) {
  DrawCard(champions);
  int row = kFirstRow;
  PlayerRecord player;
  for (size_t p = first; p < end; ++p) {
    RecordFileRead(file, table[p].RecordNumber, player.bytes);
    WritePlayerRow(player, row++);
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

void LeadingStandingsStart(LeadingStandings& leading, int places) {
  leading = LeadingStandings{};
  leading.places = std::max(places, 0);
  leading.keptLimit = 2 * size_t(leading.places) + 64;
}

namespace {

bool KeyAbove(const LeadingStandings::Kept& a, const LeadingStandings::Kept& b) {
  return Key(b.entry) < Key(a.entry);
}

// Keeps only the entries whose keys are at or above the key at the last of
// the places among those kept; later entries below it cannot reach them.
void CutToPlaces(LeadingStandings& leading) {
  auto& kept = leading.kept;
  const size_t places = size_t(leading.places);
  if (kept.size() <= places) return;
  if (places == 0) {
    kept.clear();
    return;
  }
  std::nth_element(kept.begin(), kept.begin() + ptrdiff_t(places - 1), kept.end(), KeyAbove);
  const double last = Key(kept[places - 1].entry);
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [&](const LeadingStandings::Kept& k) { return Key(k.entry) < last; }),
             kept.end());
  leading.hasFloor = true;
  leading.floor = last;
}

}  // namespace

void LeadingStandingsAdd(LeadingStandings& leading, const StandingsEntry& entry) {
  const int32_t position = leading.added++;
  if (leading.places == 0 || (leading.hasFloor && Key(entry) < leading.floor)) return;
  leading.kept.push_back({entry, position});
  if (leading.kept.size() < leading.keptLimit) return;
  CutToPlaces(leading);
  // Many entries tying with the last place stay kept; the limit grows with
  // them so that cutting back stays rare, up to the bound past which they
  // are too many.
  const size_t bound = std::max(kLeadingStandingsKeptBound, 4 * size_t(leading.places));
  if (leading.kept.size() > bound) leading.tooManyTies = true;
  leading.keptLimit = std::min(std::max(leading.keptLimit, 2 * leading.kept.size()), bound + 1);
}

// Each gap step of the sort is an insertion sort of every chain of entries a
// gap apart, which never exchanges equal keys: a stable sort of the chain by
// descending key. The kept entries of a chain therefore take its first
// places, in the order of their keys and, among equal keys, of their places
// before the step; the entries not kept fill the rest of the chain.
StandingsTable LeadingStandingsFinish(LeadingStandings& leading) {
  CutToPlaces(leading);
  auto& kept = leading.kept;
  for (int gap = leading.added - 1; gap > 0; gap /= 2) {
    std::sort(kept.begin(), kept.end(), [gap](const LeadingStandings::Kept& a, const LeadingStandings::Kept& b) {
      const int chainA = a.position % gap, chainB = b.position % gap;
      if (chainA != chainB) return chainA < chainB;
      if (Key(a.entry) != Key(b.entry)) return Key(b.entry) < Key(a.entry);
      return a.position < b.position;
    });
    int previousChain = -1;
    int32_t inChain = 0;
    for (LeadingStandings::Kept& k : kept) {
      const int chain = k.position % gap;
      inChain = chain == previousChain ? inChain + 1 : 0;
      previousChain = chain;
      k.position = chain + inChain * gap;
    }
  }
  std::sort(kept.begin(), kept.end(),
            [](const LeadingStandings::Kept& a, const LeadingStandings::Kept& b) { return a.position < b.position; });
  StandingsTable table;
  const size_t count = std::min(kept.size(), size_t(leading.places));
  table.reserve(count);
  for (size_t k = 0; k < count; ++k) table.push_back(kept[k].entry);
  leading = LeadingStandings{};
  return table;
}

StandingsTable BuildLeadingStandings(RecordFile& file, bool zeroWeightIsOne, int places) {
  LeadingStandings leading;
  LeadingStandingsStart(leading, places);
  ScanPlayers(file, kMonthFigureFields, [&](int r, const PlayerRecord& player) {
    LeadingStandingsAdd(leading, StandingsEntryOf(r, player, zeroWeightIsOne));
    return !leading.tooManyTies;
  });
  if (!leading.tooManyTies) return LeadingStandingsFinish(leading);
  leading = LeadingStandings{};
  StandingsTable table = BuildStandings(file, zeroWeightIsOne);
  if (table.size() > size_t(std::max(places, 0))) table.resize(size_t(std::max(places, 0)));
  return table;
}

StandingsTable BuildStandings(bool zeroWeightIsOne) {
  DataFilesLock lock;
  RecordFile file;
  RecordFileOpenForReading(file, kPlayerFileName, kPlayerRecordSize);
  return BuildStandings(file, zeroWeightIsOne);
}

void ShowScoreCard() {
  const ChampionsRecord champions = ReadChampions();
  DrawCard(champions);

  // Opened under the lock, so that a month change running on another node is
  // waited for rather than ranked from the file it is replacing; the ranked
  // records are then read on through the same open file, so a month change
  // meanwhile cannot take them away. The first kCardPlaces players are
  // ranked at once; a caller who pages past them has the whole file ranked.
  RecordFile file;
  StandingsTable table;
  {
    DataFilesLock lock;
    RecordFileOpenForReading(file, kPlayerFileName, kPlayerRecordSize);
    table = BuildLeadingStandings(file, true, kCardPlaces);
  }
  bool wholeFile = false;
  int row = kFirstRow;
  size_t pageFirst = 0;
  PlayerRecord player;
  for (size_t p = 0;; ++p) {
    if (p == table.size()) {
      if (table.size() < size_t(kCardPlaces) || wholeFile) break;
      DataFilesLock lock;
      table = BuildStandings(file, true);
      wholeFile = true;
      if (p >= table.size()) break;
    }
    if (PageBreakBefore(int(p))) {
      if (!AskForMore([&] { DrawCardPage(file, champions, table, pageFirst, p); })) return;
      row = kFirstRow;
      pageFirst = p;
    }
    RecordFileRead(file, table[p].RecordNumber, player.bytes);
    WritePlayerRow(player, row);
    ++row;
  }
  DrawAnyKeyPrompt();
  ReadScreenKey([&] {
    DrawCardPage(file, champions, table, pageFirst, table.size());
    DrawAnyKeyPrompt();
  });
}
