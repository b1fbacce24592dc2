#pragma once
// The game's file records, each a fixed byte layout read and written field by
// field at the offsets given beside its accessors (records.cpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/player_layout.h"

constexpr size_t kChampionsRecordSize = 9842;
constexpr size_t kMonthLogRecordSize = 260;

// A run of a player record's bytes: the fields a reader that takes only
// part of each record needs.
struct PlayerFields {
  size_t offset, length;
};
// The name (PlayerRecordName, PlayerRecordNameIs): its length byte and text.
constexpr PlayerFields kPlayerNameField{PlayerLayout::Name, PlayerLayout::NameMax + 1};
// The month's figures the ranking uses: MonthRight, MonthPercent, MonthWrong.
constexpr PlayerFields kMonthFigureFields{PlayerLayout::MonthRight,
                                          PlayerLayout::MonthWrong + 2 - PlayerLayout::MonthRight};

struct PlayerRecord {
  uint8_t bytes[kPlayerRecordSize];
};
struct ChampionsRecord {
  uint8_t bytes[kChampionsRecordSize];
};
struct MonthLogRecord {
  uint8_t bytes[kMonthLogRecordSize];
};
static_assert(sizeof(PlayerRecord) == 5241);
static_assert(sizeof(ChampionsRecord) == 9842);
static_assert(sizeof(MonthLogRecord) == 260);

// PlayerRecord fields.
uint8_t AnsweredMapByte(const PlayerRecord& r, int topic, int question);  // row topic 0-39
uint8_t* AnsweredMapRow(PlayerRecord& r, int topic);                      // 120 bytes
int16_t DaysPlayed(const PlayerRecord& r);
void SetDaysPlayed(PlayerRecord& r, int16_t v);
// DayEntry of day d (1-31).
uint8_t DayStarted(const PlayerRecord& r, int day);
void SetDayStarted(PlayerRecord& r, int day, uint8_t v);
int16_t DayAnswered(const PlayerRecord& r, int day);
void SetDayAnswered(PlayerRecord& r, int day, int16_t v);
int16_t DayRight(const PlayerRecord& r, int day);
void SetDayRight(PlayerRecord& r, int day, int16_t v);
double DayPercent(const PlayerRecord& r, int day);
void SetDayPercent(PlayerRecord& r, int day, double v);
int16_t DayWrong(const PlayerRecord& r, int day);
void SetDayWrong(PlayerRecord& r, int day, int16_t v);
std::string PlayerRecordName(const PlayerRecord& r);
// The same test as PlayerRecordName(r) == name, without building the string.
bool PlayerRecordNameIs(const PlayerRecord& r, std::string_view name);
void SetPlayerRecordName(PlayerRecord& r, std::string_view name);
int16_t MonthRight(const PlayerRecord& r);
void SetMonthRight(PlayerRecord& r, int16_t v);
double MonthPercent(const PlayerRecord& r);
void SetMonthPercent(PlayerRecord& r, double v);
int16_t MonthWrong(const PlayerRecord& r);
void SetMonthWrong(PlayerRecord& r, int16_t v);
int16_t MakeUpDaysUsedToday(const PlayerRecord& r);
void SetMakeUpDaysUsedToday(PlayerRecord& r, int16_t v);
int16_t LastDayPlayed(const PlayerRecord& r);
void SetLastDayPlayed(PlayerRecord& r, int16_t v);
// A new player's record: map all FFh, days zero, the name, DaysPlayed 1,
// today started, LastDayPlayed today.
void InitNewPlayerRecord(PlayerRecord& r, std::string_view name, int today);

// ChampionsRecord fields; ChampionEntry of day d (1-31).
std::string ChampionName(const ChampionsRecord& r, int day);
void SetChampionName(ChampionsRecord& r, int day, std::string_view name);
double ChampionPercent(const ChampionsRecord& r, int day);
void SetChampionPercent(ChampionsRecord& r, int day, double v);
std::string ChampionScoreText(const ChampionsRecord& r, int day);
void SetChampionScoreText(ChampionsRecord& r, int day, std::string_view text);
std::string LastMonthName(const ChampionsRecord& r);
void SetLastMonthName(ChampionsRecord& r, std::string_view v);
std::string LastMonthScoreText(const ChampionsRecord& r);
void SetLastMonthScoreText(ChampionsRecord& r, std::string_view v);
double LastMonthPercent(const ChampionsRecord& r);
void SetLastMonthPercent(ChampionsRecord& r, double v);
std::string RecordName(const ChampionsRecord& r);
void SetRecordName(ChampionsRecord& r, std::string_view v);
std::string RecordScoreText(const ChampionsRecord& r);
void SetRecordScoreText(ChampionsRecord& r, std::string_view v);
double RecordPercent(const ChampionsRecord& r);
void SetRecordPercent(ChampionsRecord& r, double v);
int16_t RecordNet(const ChampionsRecord& r);
void SetRecordNet(ChampionsRecord& r, int16_t v);
void InitChampionsRecord(ChampionsRecord& r);  // the initial values
void ResetDailyChampions(ChampionsRecord& r);  // every day "Nobody Yet", 0.0, "00.00%"

// MonthLogRecord fields.
std::string LogMonthName(const MonthLogRecord& r);
void SetLogMonthName(MonthLogRecord& r, std::string_view v);
int16_t LogLastDay(const MonthLogRecord& r);
void SetLogLastDay(MonthLogRecord& r, int16_t v);
int16_t LogDayCount(const MonthLogRecord& r);
void SetLogDayCount(MonthLogRecord& r, int16_t v);
