#pragma once
// Player, champions and month-log files written and read back byte for byte,
// for the tests of the data files, the ranking and the month change.
//
//   WritePlayerFile({{"ANN", 12, 10, 100, 0, 100.0}});  // name, last day, days, right, wrong, %
//   ChampionsRecord champions = StoredChampions();
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/records.h"
#include "tests/support/scratch_dir.h"

struct PlayerSpec {
  std::string name;
  int16_t lastDay, daysPlayed, right, wrong;
  double percent;
};

template <typename Record>
std::string RecordBytes(const Record& record) {
  return std::string(reinterpret_cast<const char*>(record.bytes), sizeof record.bytes);
}

// A new player's record of that name with the month's figures set.
inline PlayerRecord MakePlayer(const PlayerSpec& s) {
  PlayerRecord r;
  InitNewPlayerRecord(r, s.name, s.lastDay);
  SetDaysPlayed(r, s.daysPlayed);
  SetMonthRight(r, s.right);
  SetMonthWrong(r, s.wrong);
  SetMonthPercent(r, s.percent);
  return r;
}

inline void WritePlayerFile(const std::vector<PlayerSpec>& players) {
  std::string bytes;
  for (const auto& p : players) bytes += RecordBytes(MakePlayer(p));
  WriteFile("QUIZALMA.DAT", bytes);
}

// A file of count players, player i as spec(i) gives it, written record by
// record from one template so that tens of thousands take a fraction of a
// second.
template <typename Spec>
void WriteManyPlayers(int count, Spec spec) {
  std::FILE* file = std::fopen("QUIZALMA.DAT", "wb");
  ASSERT_NE(file, nullptr);
  PlayerRecord r = MakePlayer({"", 1, 1, 0, 0, 0.0});
  for (int i = 0; i < count; ++i) {
    const PlayerSpec s = spec(i);
    SetPlayerRecordName(r, s.name);
    SetLastDayPlayed(r, s.lastDay);
    SetDaysPlayed(r, s.daysPlayed);
    SetMonthRight(r, s.right);
    SetMonthWrong(r, s.wrong);
    SetMonthPercent(r, s.percent);
    ASSERT_EQ(std::fwrite(r.bytes, 1, sizeof r.bytes, file), sizeof r.bytes);
  }
  std::fclose(file);
}

inline std::vector<PlayerRecord> StoredPlayers() {
  std::string bytes = ReadFile("QUIZALMA.DAT");
  EXPECT_EQ(bytes.size() % kPlayerRecordSize, 0u) << "whole records only";
  std::vector<PlayerRecord> players(bytes.size() / kPlayerRecordSize);
  for (size_t i = 0; i < players.size(); ++i)
    std::memcpy(players[i].bytes, bytes.data() + i * kPlayerRecordSize, kPlayerRecordSize);
  return players;
}

// The one record of a file that must hold exactly one.
template <typename Record>
Record StoredRecord(const char* fileName) {
  Record record{};
  std::string bytes = ReadFile(fileName);
  EXPECT_EQ(bytes.size(), sizeof record.bytes) << fileName;
  std::memcpy(record.bytes, bytes.data(), std::min(bytes.size(), sizeof record.bytes));
  return record;
}
inline ChampionsRecord StoredChampions() { return StoredRecord<ChampionsRecord>("QUIZALMA.CMP"); }
inline MonthLogRecord StoredLog() { return StoredRecord<MonthLogRecord>("QUIZALMA.LOG"); }

inline void WriteChampionsFile(const ChampionsRecord& c) { WriteFile("QUIZALMA.CMP", RecordBytes(c)); }

inline void WriteMonthLogFile(const char* month, int16_t lastDay, int16_t dayCount) {
  MonthLogRecord log{};
  SetLogMonthName(log, month);
  SetLogLastDay(log, lastDay);
  SetLogDayCount(log, dayCount);
  WriteFile("QUIZALMA.LOG", RecordBytes(log));
}
