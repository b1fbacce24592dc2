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
// The column of the card's title, which centres it for the month's name.
int ScoreCardTitleColumn(int month);
void ShowScoreCard();
