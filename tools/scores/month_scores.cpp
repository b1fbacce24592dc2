#include "tools/scores/month_scores.h"

#include "files/record_file.h"
#include "game/bulletins.h"
#include "game/data_files.h"
#include "game/game_date.h"
#include "game/player_scan.h"
#include "game/records.h"
#include "game/settings.h"
#include "game/state.h"

namespace {

// From DaysPlayed to the end of the record: every field the listing shows.
constexpr PlayerFields kListedFields{PlayerLayout::DaysPlayed,
                                     kPlayerRecordSize - PlayerLayout::DaysPlayed};

// The month log names the month the data files belong to; a month later in
// the year than today's is last year's.
void UseDataFilesMonth() {
  ReadGameDate();
  if (!RecordFilePresent(kMonthLogFileName)) return;
  MonthLogRecord log;
  ReadRecord(kMonthLogFileName, kMonthLogRecordSize, 0, log.bytes);
  const int month = MonthNumber(LogMonthName(log));
  if (month == 0 || month == GameDate.Month) return;
  SetGameDateMonth(month, month > GameDate.Month ? GameDate.Year - 1 : GameDate.Year);
}

}  // namespace

bool ReadDoorSettings(const std::string& configName) {
  if (!RecordFileExists(configName)) return false;
  ReadGameSettings(configName);
  DataFilesLock lock;
  UseDataFilesMonth();
  return true;
}

MonthScores ReadMonthScores() {
  DataFilesLock lock;
  MonthScores scores;
  scores.bbsName = GameSettings.GameBbsName.str();
  scores.monthName = GameDate.MonthName;
  scores.month = GameDate.Month;
  scores.year = GameDate.Year;

  const ChampionsRecord champions = ReadChampions();
  scores.lastMonthName = LastMonthName(champions);
  scores.lastMonthScoreText = LastMonthScoreText(champions);
  scores.lastMonthPercent = LastMonthPercent(champions);
  scores.recordName = RecordName(champions);
  scores.recordScoreText = RecordScoreText(champions);
  scores.recordPercent = RecordPercent(champions);
  scores.recordNet = RecordNet(champions);
  for (int day = 1; day <= GameDate.DaysInMonth; ++day)
    scores.champions.push_back(
        {day, ChampionName(champions, day), ChampionScoreText(champions, day), ChampionPercent(champions, day)});

  // One pass over the file for every field shown, in file order, entering
  // each player in the game's ranking as it goes; the ranking then names
  // each player by its record number. The texts derived from the figures
  // are made as the pages are written, not held for every player.
  RecordFile players;
  RecordFileOpenForReading(players, kPlayerFileName, kPlayerRecordSize);
  const size_t count = size_t(RecordFileCount(players));
  scores.ranking.reserve(count);
  scores.players.reserve(count);
  ScanPlayers(players, kListedFields, [&](int r, const PlayerRecord& player) {
    // The entry's Average is the record's MonthPercent, read once.
    const StandingsEntry entry = StandingsEntryOf(r, player, true);
    scores.ranking.push_back(entry);
    scores.players.push_back({PlayerRecordName(player), LastDayPlayed(player), DaysPlayed(player),
                              MonthRight(player), MonthWrong(player), entry.Average});
    return true;
  });
  SortStandings(scores.ranking, int(scores.ranking.size()) - 1);
  scores.ansiBulletin = BulletinLines(scores.ranking, players, champions, true);
  return scores;
}

double RankingScore(const StandingsEntry& entry) { return entry.Weight * entry.Average; }
