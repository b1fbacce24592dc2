#pragma once
// The player file "QUIZALMA.DAT": a plain sequence of player records, one per
// player of the month. The game reads and writes the records (game/records.h);
// the topic tool reads only the answered map, to see whether a rebuilt topic
// file would shift the progress it holds.
//
// PlayerRecord (5241 bytes)
//      0  4800  AnsweredMap, 40 rows of 120 bytes: FFh not yet right, else q
//   4800     2  DaysPlayed
//   4802   403  31 DayEntry of 13 bytes, day d at 4802 + 13 (d - 1)
//   5205    22  name, string of 21
//   5227     2  MonthRight
//   5229     6  MonthPercent, Float48
//   5235     2  MonthWrong
//   5237     2  MakeUpDaysUsedToday
//   5239     2  LastDayPlayed
#include <cstddef>
#include <cstdint>

constexpr const char* kPlayerFileName = "QUIZALMA.DAT";
constexpr size_t kPlayerRecordSize = 5241;

// Offsets of the player record's fields.
namespace PlayerLayout {
constexpr size_t AnsweredMap = 0, MapRow = 120, MapRows = 40, DaysPlayed = 4800,
                 DayEntries = 4802, DayEntrySize = 13, Name = 5205, NameMax = 21,
                 MonthRight = 5227, MonthPercent = 5229, MonthWrong = 5235,
                 MakeUpDaysUsedToday = 5237, LastDayPlayed = 5239;
static_assert(DaysPlayed == AnsweredMap + MapRow * MapRows);
static_assert(Name == DayEntries + 31 * DayEntrySize);
static_assert(LastDayPlayed + 2 == kPlayerRecordSize);
}  // namespace PlayerLayout

// An answered-map byte that says no question of the row was answered right.
constexpr uint8_t kNotAnswered = 0xFF;
