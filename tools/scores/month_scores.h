#pragma once
// The month's standings of a door directory as the scores tool shows them:
// read through the game's own readers and ranked by the game's own ranking,
// in one pass under the data files' lock.
#include <string>
#include <vector>

// One player of the ranking, in the order of the score card. Texts are code
// page 437 as the files hold them.
struct ScoredPlayer {
  int rank = 0;    // 1 for the first
  int record = 0;  // its record number in the player file
  std::string name;
  int lastDayPlayed = 0, daysPlayed = 0, right = 0, wrong = 0;
  double average = 0;  // MonthPercent
  double score = 0;    // the ranking key: (right - wrong, 1 for 0) x average
  std::string averageText;
};

struct DayChampion {
  int day = 0;
  std::string name, scoreText;
  double percent = 0;
};

struct MonthScores {
  std::string bbsName, monthName;
  int month = 1, year = 2000;
  std::vector<ScoredPlayer> ranking;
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
