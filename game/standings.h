#pragma once
// The month's ranking and the score card.
#include <cstdint>
#include <vector>

#include "files/record_file.h"
#include "game/records.h"

// 16 bytes, so that the ranking of a large player file stays small.
struct StandingsEntry {
  int32_t RecordNumber;
  int16_t Weight;  // MonthRight - MonthWrong
  double Average;  // MonthPercent
};
static_assert(sizeof(StandingsEntry) == 16);
using StandingsTable = std::vector<StandingsEntry>;

// Orders entries 0..lastIndex by descending Weight x Average with a
// diminishing-gap insertion sort; entries of equal keys are never exchanged
// with each other (a wider gap may still carry one past another).
void SortStandings(StandingsTable& table, int lastIndex);
// The entry of one player record, from its month figures (a weight of 0
// counts as 1 when zeroWeightIsOne); BuildStandings enters every record so.
StandingsEntry StandingsEntryOf(int recordNumber, const PlayerRecord& player, bool zeroWeightIsOne);
// All players of the player file ranked as the score card and bulletins rank
// them (a weight of 0 counts as 1 when zeroWeightIsOne), under the data
// files' lock.
StandingsTable BuildStandings(bool zeroWeightIsOne);
// The same over a player file already open (its records are then read on
// through that handle). The caller holds the data files' lock from before it
// opened the file, so that no month change is half done or replaces the file
// in between.
StandingsTable BuildStandings(RecordFile& file, bool zeroWeightIsOne);

// The first places entries of the order SortStandings(table, table.size() - 1)
// leaves a table in, without holding the whole table: entries are added in
// table order, and only those that can still reach the first places are
// kept. Those whose keys are below the key at the last of the places never
// decide where an entry above them ends (they are all passed over alike), so
// the gap steps are followed for the kept entries alone, with every other
// entry standing in as one lowest key. What is kept is the entries at or
// above that key: the places plus any entries that tie with the last one.
struct LeadingStandings {
  struct Kept {
    StandingsEntry entry;
    int32_t position;  // in the table as added; during the steps, the current one
  };
  int places = 0;
  int added = 0;
  std::vector<Kept> kept;
  size_t keptLimit = 0;      // kept is cut back to the places' key when it reaches this
  bool hasFloor = false;
  double floor = 0.0;        // entries below this key cannot reach the places
  bool tooManyTies = false;
};
void LeadingStandingsStart(LeadingStandings& leading, int places);
void LeadingStandingsAdd(LeadingStandings& leading, const StandingsEntry& entry);
// Following the gap steps for the kept entries costs their number times the
// steps; past this many (and four times the places) the entries tying with
// the last place are so many that ranking the whole table is cheaper, and
// tooManyTies is set (the entries added stay ranked right all the same).
constexpr size_t kLeadingStandingsKeptBound = 16384;
// The first min(places, entries added) entries in their ranked order.
StandingsTable LeadingStandingsFinish(LeadingStandings& leading);
// The first places entries of BuildStandings(file, zeroWeightIsOne), from
// one pass over the open file; from the whole ranking when too many players
// tie with the last place.
StandingsTable BuildLeadingStandings(RecordFile& file, bool zeroWeightIsOne, int places);
// The column of the card's title, which centres it for the month's name.
int ScoreCardTitleColumn(int month);
void ShowScoreCard();
