#pragma once
// The month's standings of a door directory as the scores tool shows them:
// read through the game's own readers and ranked by the game's own ranking,
// in one pass under the data files' lock.
#include <string>
#include <vector>

#include "game/standings.h"

// One player of the player file, with the figures the pages show. Texts are
// code page 437 as the files hold them.
struct ScoredPlayer {
  std::string name;
  int lastDayPlayed = 0, daysPlayed = 0, right = 0, wrong = 0;
  double average = 0;  // MonthPercent
};

struct DayChampion {
  int day = 0;
  std::string name, scoreText;
  double percent = 0;
};

struct MonthScores {
  std::string bbsName, monthName;
  int month = 1, year = 2000;
  std::vector<ScoredPlayer> players;  // in the order of the player file
  // The game's ranking, the first first: each entry's RecordNumber is its
  // player's place in players.
  StandingsTable ranking;
  std::vector<DayChampion> champions;  // days 1 to the month's length
  std::string lastMonthName, lastMonthScoreText;
  double lastMonthPercent = 0;
  std::string recordName, recordScoreText;
  double recordPercent = 0;
  int recordNet = 0;
  std::vector<std::string> ansiBulletin;  // the ANSI bulletin's 22 lines
};

// The settings of the door directory that is the current directory: the
// configuration file's leading lines, and as the month the one the data
// files belong to (the month log's), today's when it names none. False when
// the configuration file is not there.
bool ReadDoorSettings(const std::string& configName);
// Everything the pages show, under the data files' lock. Any input/output
// error on a data file ends the program as it ends the door.
MonthScores ReadMonthScores();
// The player of the ranking's place i (0 for the first). The ranking visits
// the players in no order of the file, so that each is a miss of the
// processor's cache: the one some places on is fetched meanwhile.
inline const ScoredPlayer& RankedPlayer(const MonthScores& scores, size_t i) {
  constexpr size_t kAhead = 16;
  if (i + kAhead < scores.ranking.size())
    __builtin_prefetch(&scores.players[size_t(scores.ranking[i + kAhead].RecordNumber)]);
  return scores.players[size_t(scores.ranking[i].RecordNumber)];
}
// The ranking key of a ranked player: (right - wrong, 1 for 0) x average.
double RankingScore(const StandingsEntry& entry);
