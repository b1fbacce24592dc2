#include "game/data_files.h"

#include <cmath>
#include <cstdio>

#include "common/float48.h"
#include "common/record_file.h"
#include "game/calendar.h"
#include "game/state.h"

ChampionsRecord Champions{};
PlayerRecord OtherPlayer{};

namespace {

bool monthLogCreated = false;

// A whole number in decimal; any value a damaged record may hold is written
// out rather than converted to an integer type it may not fit. Adding 0.0
// turns a negative zero (a tiny negative rest truncated) into 0.
std::string WholeNumberText(double value) {
  char text[320];
  std::snprintf(text, sizeof text, "%.0f", value + 0.0);
  return text;
}

}  // namespace

// Under the lock, so that two nodes starting at once do not both create a
// file, one of them over records the other has already written.
void PrepareDataFiles() {
  DataFilesLock lock;
  monthLogCreated = false;
  if (!RecordFileExists(kPlayerFileName)) EmptyPlayerFile();
  if (!RecordFileExists(kChampionsFileName)) {
    ChampionsRecord initial;
    InitChampionsRecord(initial);
    ReplaceFile(kChampionsFileName, initial.bytes, sizeof initial.bytes);
  }
  if (!RecordFileExists(kMonthLogFileName)) {
    ReadGameDate();
    MonthLogRecord log{};
    SetLogMonthName(log, GameDate.MonthName);
    SetLogLastDay(log, GameDate.Today);
    SetLogDayCount(log, 1);
    ReplaceFile(kMonthLogFileName, log.bytes, sizeof log.bytes);
    monthLogCreated = true;
  }
}

bool MonthLogWasCreated() { return monthLogCreated; }

void EmptyPlayerFile() { ReplaceFile(kPlayerFileName, nullptr, 0); }

void ReadChampions() { ReadRecord(kChampionsFileName, kChampionsRecordSize, 0, Champions.bytes); }

void WriteChampions() {
  DataFilesLock lock;
  ReplaceFile(kChampionsFileName, Champions.bytes, sizeof Champions.bytes);
}

void UpdateChampions(void (*change)(ChampionsRecord& champions)) {
  DataFilesLock lock;
  ReadChampions();
  change(Champions);
  WriteChampions();
}

bool FindPlayer(std::string_view name, PlayerRecord& record, int& index) {
  DataFilesLock lock;
  RecordFile file;
  RecordFileOpen(file, kPlayerFileName, kPlayerRecordSize);
  int count = RecordFileCount(file);
  for (index = 0; index < count; ++index) {
    RecordFileRead(file, index, record.bytes);
    if (PlayerRecordName(record) == name) break;
  }
  RecordFileClose(file);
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
    RecordFileRead(file, Game.PlayerIndex, OtherPlayer.bytes);
    if (PlayerRecordName(OtherPlayer) == name) target = Game.PlayerIndex;
  }
  for (int i = 0; target < 0 && i < count; ++i) {
    RecordFileRead(file, i, OtherPlayer.bytes);
    if (PlayerRecordName(OtherPlayer) == name) target = i;
  }
  if (target < 0) target = count;
  RecordFileWrite(file, target, Game.CurrentPlayer.bytes);
  RecordFileClose(file);
}

// Digit by digit, each step truncating toward zero; the last digit scales by
// 110 and a result of 10 or more is written as 1. The digits are those of the
// value as a record stores it, so that a percentage computed a little below
// its stored value (23 of 40 right: 57.4999...) reads the same on every screen
// as it does from the files.
std::string PercentText(double percent) {
  uint8_t stored[kFloat48Size];
  PutFloat48(stored, percent);
  percent = GetFloat48(stored);
  double tens = std::trunc(percent / 10);
  std::string text = WholeNumberText(tens);
  double rest = percent - 10 * tens;
  double units = std::trunc(rest);
  text += WholeNumberText(units);
  text += '.';
  rest -= units;
  double tenths = std::trunc(rest / 0.1);
  text += WholeNumberText(tenths);
  rest -= tenths * 0.1;
  double hundredths = std::trunc(rest * 110);
  if (hundredths >= 10) hundredths = 1;
  text += WholeNumberText(hundredths);
  text += '%';
  return text;
}

std::string OrdinalSuffix(int day) {
  switch (day) {
    case 1: case 21: case 31: return "st";
    case 2: case 22: return "nd";
    case 3: case 23: return "rd";
    default: return "th";
  }
}
