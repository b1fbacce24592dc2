#include "tools/scores/month_scores.h"

#include "files/record_file.h"
#include "game/bulletins.h"
#include "game/data_files.h"
#include "game/game_date.h"
#include "game/number_text.h"
#include "game/player_scan.h"
#include "game/records.h"
#include "game/settings.h"
#include "game/standings.h"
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
  // each player in the game's ranking as it goes; the ranking then takes each
  // player from its record number.
  RecordFile players;
  RecordFileOpenForReading(players, kPlayerFileName, kPlayerRecordSize);
  const size_t count = size_t(RecordFileCount(players));
  StandingsTable table;
  table.reserve(count);
  std::vector<ScoredPlayer> byRecord;
  byRecord.reserve(count);
  ScanPlayers(players, kListedFields, [&](int r, const PlayerRecord& player) {
    table.push_back(StandingsEntryOf(r, player, true));
    ScoredPlayer p;
    p.record = r;
    p.name = PlayerRecordName(player);
    p.lastDayPlayed = LastDayPlayed(player);
    p.daysPlayed = DaysPlayed(player);
    p.right = MonthRight(player);
    p.wrong = MonthWrong(player);
    p.average = MonthPercent(player);
    p.averageText = PercentText(p.average);
    byRecord.push_back(std::move(p));
    return true;
  });
  SortStandings(table, int(table.size()) - 1);
  scores.ansiBulletin = BulletinLines(table, players, champions, true);

  scores.ranking.reserve(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    ScoredPlayer p = std::move(byRecord[size_t(table[i].RecordNumber)]);
    p.rank = int(i) + 1;
    p.score = table[i].Weight * table[i].Average;
    scores.ranking.push_back(std::move(p));
  }
  return scores;
}
