#include "game/data_files.h"

#include "files/record_file.h"
#include "game/game_date.h"
#include "game/player_scan.h"
#include "game/state.h"

namespace {

// The number of the first record of that name in an open player file (the
// record count when there is none), copied to found when given.
int FindPlayerByName(RecordFile& file, std::string_view name, PlayerRecord* found) {
  bool named = false;
  const int index = ScanPlayers(file, kPlayerNameField, [&](int, const PlayerRecord& player) {
    named = PlayerRecordNameIs(player, name);
    return !named;
  });
  if (named && found) RecordFileRead(file, index, found->bytes);
  return index;
}

}  // namespace

// Under the lock, so that two nodes starting at once do not both create a
// file, one of them over records the other has already written. A file is
// created only when its name is absent: one that cannot be opened is an
// input/output error, never replaced by an empty one.
bool PrepareDataFiles() {
  DataFilesLock lock;
  bool monthLogCreated = false;
  if (!RecordFilePresent(kPlayerFileName))
    EmptyPlayerFile();
  else
    DropCutRecord(kPlayerFileName, kPlayerRecordSize);
  if (!RecordFilePresent(kChampionsFileName)) {
    ChampionsRecord initial;
    InitChampionsRecord(initial);
    ReplaceFile(kChampionsFileName, initial.bytes, sizeof initial.bytes);
  }
  if (!RecordFilePresent(kMonthLogFileName)) {
    ReadGameDate();
    MonthLogRecord log{};
    SetLogMonthName(log, GameDate.MonthName);
    SetLogLastDay(log, GameDate.Today);
    SetLogDayCount(log, 1);
    ReplaceFile(kMonthLogFileName, log.bytes, sizeof log.bytes);
    monthLogCreated = true;
  }
  Game.FilesMonth = FilesMonthName();
  return monthLogCreated;
}

std::string FilesMonthName() {
  MonthLogRecord log;
  ReadRecord(kMonthLogFileName, kMonthLogRecordSize, 0, log.bytes);
  return LogMonthName(log);
}

void EmptyPlayerFile() { ReplaceFile(kPlayerFileName, nullptr, 0); }

ChampionsRecord ReadChampions() {
  ChampionsRecord champions;
  ReadRecord(kChampionsFileName, kChampionsRecordSize, 0, champions.bytes);
  return champions;
}

void WriteChampions(const ChampionsRecord& champions) {
  DataFilesLock lock;
  ReplaceFile(kChampionsFileName, champions.bytes, sizeof champions.bytes);
}

ChampionsRecord UpdateChampions(void (*change)(ChampionsRecord& champions)) {
  DataFilesLock lock;
  ChampionsRecord champions = ReadChampions();
  change(champions);
  WriteChampions(champions);
  return champions;
}

bool FindPlayer(std::string_view name, PlayerRecord& record, int& index) {
  DataFilesLock lock;
  RecordFile file;
  RecordFileOpenForReading(file, kPlayerFileName, kPlayerRecordSize);
  const int count = RecordFileCount(file);
  index = FindPlayerByName(file, name, &record);
  return index < count;
}

// The search and the write happen under one lock, so two nodes storing the
// same new player cannot both append it. A known player whose record is no
// longer at PlayerIndex (another node emptied the file at the month change
// meanwhile) is stored by name too rather than written past the end of the
// file, which would leave records of zeros in front of it.
void StorePlayer() {
  DataFilesLock lock;
  RecordFile file;
  RecordFileOpen(file, kPlayerFileName, kPlayerRecordSize);
  int count = RecordFileCount(file);
  const std::string name = Game.PlayerName.str();
  int target = -1;
  if (!Game.NewPlayer && Game.PlayerIndex >= 0 && Game.PlayerIndex < count) {
    PlayerRecord stored;
    RecordFileRead(file, Game.PlayerIndex, stored.bytes);
    if (PlayerRecordName(stored) == name) target = Game.PlayerIndex;
  }
  if (target < 0) target = FindPlayerByName(file, name, nullptr);
  RecordFileWrite(file, target, Game.CurrentPlayer.bytes);
  RecordFileCommit(file);
}
