#include "game/rollover.h"

#include "files/file_lock.h"
#include "files/record_file.h"
#include "door/console.h"
#include "door/exits.h"
#include "door/session.h"
#include "door/status_line.h"
#include "game/data_files.h"
#include "game/game_date.h"
#include "game/month_change_files.h"
#include "game/number_text.h"
#include "game/screens.h"
#include "game/standings.h"
#include "game/state.h"

namespace {

constexpr int kSettleMs = 200, kLockPollMs = 100;

void ReadMonthLog(MonthLogRecord& log) {
  ReadRecord(kMonthLogFileName, kMonthLogRecordSize, 0, log.bytes);
}

void WriteMonthLog(const MonthLogRecord& log) {
  ReplaceFile(kMonthLogFileName, log.bytes, sizeof log.bytes);
}

// A later day of the same month is counted; the same day writes nothing.
void RecordDay(MonthLogRecord& log) {
  if (LogLastDay(log) == GameDate.Today) return;
  SetLogDayCount(log, int16_t(LogDayCount(log) + 1));
  SetLogLastDay(log, GameDate.Today);
  WriteMonthLog(log);
}

double Score(const PlayerRecord& player) {
  return double(int16_t(MonthRight(player) - MonthWrong(player))) * MonthPercent(player);
}

// Last month's winner and the record high score.
void RecordWinner(ChampionsRecord& champions, const PlayerRecord& winner, bool tied) {
  SetLastMonthPercent(champions, MonthPercent(winner));
  SetLastMonthScoreText(champions, PercentText(MonthPercent(winner)));
  SetLastMonthName(champions, tied ? "Player's Tied" : PlayerRecordName(winner));
  if (Score(winner) > RecordPercent(champions) * RecordNet(champions)) {
    SetRecordPercent(champions, MonthPercent(winner));
    SetRecordScoreText(champions, PercentText(MonthPercent(winner)));
    SetRecordName(champions, PlayerRecordName(winner));
    SetRecordNet(champions, int16_t(MonthRight(winner) - MonthWrong(winner)));
  }
}

// Names last month's winner, updates the record, resets the daily champions,
// empties the player file and records the new month, the three files
// replaced as one. Runs under the data files' lock.
void Maintain(MonthLogRecord& log) {
  ShowMessageScreen("   Monthly Maintenence Is Being", "           Performed...",
                    "           Please Wait.");
  DoorDelay(kSettleMs);
  ChampionsRecord champions = ReadChampions();
  {
    RecordFile players;
    RecordFileOpenForReading(players, kPlayerFileName, kPlayerRecordSize);
    int count = RecordFileCount(players);
    PlayerRecord winner;
    if (count >= 2) {
      StandingsTable table = BuildLeadingStandings(players, false, 2);
      RecordFileRead(players, table[0].RecordNumber, winner.bytes);
      bool tied = table[0].Weight * table[0].Average == table[1].Weight * table[1].Average;
      RecordWinner(champions, winner, tied);
    } else if (count == 1) {
      RecordFileRead(players, 0, winner.bytes);
      RecordWinner(champions, winner, false);
    } else {
      SetLastMonthPercent(champions, 0.0);
      SetLastMonthScoreText(champions, "00.00%");
      SetLastMonthName(champions, "Nobody");
    }
  }
  ResetDailyChampions(champions);
  SetLogMonthName(log, GameDate.MonthName);
  SetLogLastDay(log, GameDate.Today);
  ReplaceMonthFiles(champions, log);
}

}  // namespace

// A live maintenance holds the data files' lock for as long as its lock file
// exists, so a waiting node that gets that lock while the file is still there
// knows the node that made it has gone, and recovers. The caller's line and
// time limit are watched meanwhile.
void WaitForMaintenanceElsewhere() {
  if (!DoorLockFileExists()) return;
  ShowMessageScreen("   Monthly Maintenence Is Being", "    Performed On Another Node.",
                    "           Please Wait.");
  while (DoorLockFileExists()) {
    EndCallWhenOver();
    if (FileLockTryAcquire()) {
      RecoverMonthChange();
      FileLockRelease();
      return;
    }
    DoorDelay(kLockPollMs);
  }
}

// The month is tested under the data files' lock, and a month change runs
// under the same lock from the creation of the maintenance lock file (in one
// step) to its removal. A lock file found while holding the data files' lock
// is therefore one whose node died; RecoverMonthChange removes it.
void MonthlyCheck() {
  ReadGameDate();
  for (;;) {
    WaitForMaintenanceElsewhere();
    DataFilesLock lock;
    RecoverMonthChange();
    MonthLogRecord log;
    ReadMonthLog(log);
    if (LogMonthName(log) == GameDate.MonthName) {
      RecordDay(log);
      Game.FilesMonth = GameDate.MonthName;
      return;
    }
    if (CreateFileExclusive(kLockFileName)) {
      Maintain(log);
      Game.FilesMonth = GameDate.MonthName;
      DoorDeleteLockFile();
      return;
    }
  }
}
