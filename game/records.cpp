/*
 * Turns the raw bytes of the three record types into typed values and back. Each accessor adds a
 * layout offset to the record's byte array and leaves the encoding to the 16-bit integer, Float48
 * or length-prefixed string helpers, so no struct padding or host number format enters the files.
 * Fields that repeat by day go through a shared address helper, with the day checked first. The
 * accessors work on memory alone and keep no state; related fields, such as a percentage and its
 * text, are not kept in step here, so the caller sets each of them.
 */
#include "game/records.h"

#include <algorithm>
#include <cstring>

#include "common/float48.h"
#include "common/le16.h"
#include "common/pstring.h"

// PlayerRecord (5241 bytes): the table in common/player_layout.h.

// DayEntry (13 bytes): 0 started, 1 answered, 3 right, 5 percent (Float48), 11 wrong.
namespace DayEntryLayout {
// The fields are packed without gaps: one byte, two 16-bit integers, the six-byte percentage, then
// the last integer at 11.
constexpr size_t Started = 0, Answered = 1, Right = 3, Percent = 5, Wrong = 11;
static_assert(Wrong + 2 == PlayerLayout::DayEntrySize);
}  // namespace DayEntryLayout

// ChampionsRecord (9842 bytes)
//      0  8804  31 ChampionEntry of 284 bytes, day d at 284 (d - 1)
//   8804   256  LastMonthName, string of 255
//   9060   256  LastMonthScoreText
//   9316     6  LastMonthPercent, Float48
//   9322   256  RecordName
//   9578   256  RecordScoreText
//   9834     6  RecordPercent, Float48
//   9840     2  RecordNet
// ChampionEntry: 0 name (string of 21), 22 percent (Float48), 28 score text (string of 255).
namespace ChampionsLayout {
// A string field takes one byte more than its maximum, for the length. The entry name of 21
// therefore fills bytes 0 to 21, and the percentage follows at 22.
constexpr size_t Entries = 0, EntrySize = 284, EntryName = 0, EntryNameMax = 21,
                 EntryPercent = 22, EntryScoreText = 28, TextMax = 255, LastMonthName = 8804,
                 LastMonthScoreText = 9060, LastMonthPercent = 9316, RecordName = 9322,
                 RecordScoreText = 9578, RecordPercent = 9834, RecordNet = 9840;
// 28 + 255 + 1 = 284: the score text with its length byte ends exactly where the next day's entry
// begins.
static_assert(EntryScoreText + TextMax + 1 == EntrySize);
// 31 entries of 284 bytes make 8804, so the month fields start directly after day 31.
static_assert(LastMonthName == Entries + 31 * EntrySize);
static_assert(RecordNet + 2 == kChampionsRecordSize);
}  // namespace ChampionsLayout

// MonthLogRecord (260 bytes): 0 MonthName (string of 255), 256 LastDay, 258 DayCount.
namespace MonthLogLayout {
// The name's 255 characters and its length byte fill 0 to 255, which puts LastDay at 256.
constexpr size_t MonthName = 0, MonthNameMax = 255, LastDay = 256, DayCount = 258;
static_assert(DayCount + 2 == kMonthLogRecordSize);
}  // namespace MonthLogLayout

namespace {

constexpr int kDays = 31;

// Day and topic numbers from outside are kept inside the record: a day outside
// 1-31 or a topic outside 0-39 reads as zero and writes nothing.
bool DayInRange(int day) { return day >= 1 && day <= kDays; }

// Does no range check of its own: day 0 would point 13 bytes before the table, so callers test
// DayInRange first. Days count from 1, so day 3 starts 26 bytes into the entries.
const uint8_t* DayField(const PlayerRecord& r, int day, size_t field) {
  return r.bytes + PlayerLayout::DayEntries + PlayerLayout::DayEntrySize * (day - 1) + field;
}
uint8_t* DayField(PlayerRecord& r, int day, size_t field) {
  return r.bytes + PlayerLayout::DayEntries + PlayerLayout::DayEntrySize * (day - 1) + field;
}
int16_t GetDayInt(const PlayerRecord& r, int day, size_t field) {
  return DayInRange(day) ? GetInt16(DayField(r, day, field)) : 0;
}
void PutDayInt(PlayerRecord& r, int day, size_t field, int16_t v) {
  if (DayInRange(day)) PutInt16(DayField(r, day, field), v);
}

// Like DayField, needs a day already checked. Day 31 starts at 284 * 30 = 8520 and ends at 8804,
// where LastMonthName begins.
const uint8_t* EntryField(const ChampionsRecord& r, int day, size_t field) {
  return r.bytes + ChampionsLayout::Entries + ChampionsLayout::EntrySize * (day - 1) + field;
}
uint8_t* EntryField(ChampionsRecord& r, int day, size_t field) {
  return r.bytes + ChampionsLayout::Entries + ChampionsLayout::EntrySize * (day - 1) + field;
}

}  // namespace

// Outside the map the result is 0xFF, not zero. That is the value a new record's map is filled
// with, so such a question reads as not answered.
uint8_t AnsweredMapByte(const PlayerRecord& r, int topic, int question) {
  if (topic < 0 || topic >= int(PlayerLayout::MapRows) || question < 0 ||
      question >= int(PlayerLayout::MapRow))
    return 0xFF;
  return r.bytes[PlayerLayout::AnsweredMap + PlayerLayout::MapRow * topic + question];
}
// Hands out a pointer into the record itself, so writes through it change the record at once and
// it is valid only as long as the record. It is null for a topic outside the map, and a caller
// must test for that before using the row.
uint8_t* AnsweredMapRow(PlayerRecord& r, int topic) {
  if (topic < 0 || topic >= int(PlayerLayout::MapRows)) return nullptr;
  return r.bytes + PlayerLayout::AnsweredMap + PlayerLayout::MapRow * topic;
}

int16_t DaysPlayed(const PlayerRecord& r) { return GetInt16(r.bytes + PlayerLayout::DaysPlayed); }
void SetDaysPlayed(PlayerRecord& r, int16_t v) { PutInt16(r.bytes + PlayerLayout::DaysPlayed, v); }

uint8_t DayStarted(const PlayerRecord& r, int day) {
  return DayInRange(day) ? *DayField(r, day, DayEntryLayout::Started) : 0;
}
void SetDayStarted(PlayerRecord& r, int day, uint8_t v) {
  if (DayInRange(day)) *DayField(r, day, DayEntryLayout::Started) = v;
}
int16_t DayAnswered(const PlayerRecord& r, int day) {
  return GetDayInt(r, day, DayEntryLayout::Answered);
}
void SetDayAnswered(PlayerRecord& r, int day, int16_t v) {
  PutDayInt(r, day, DayEntryLayout::Answered, v);
}
int16_t DayRight(const PlayerRecord& r, int day) { return GetDayInt(r, day, DayEntryLayout::Right); }
void SetDayRight(PlayerRecord& r, int day, int16_t v) { PutDayInt(r, day, DayEntryLayout::Right, v); }
// The value has been through the six-byte format, so it can differ slightly from the double that
// was stored; compare it with another stored value rather than with a freshly computed one.
double DayPercent(const PlayerRecord& r, int day) {
  return DayInRange(day) ? GetFloat48(DayField(r, day, DayEntryLayout::Percent)) : 0.0;
}
void SetDayPercent(PlayerRecord& r, int day, double v) {
  if (DayInRange(day)) PutFloat48(DayField(r, day, DayEntryLayout::Percent), v);
}
int16_t DayWrong(const PlayerRecord& r, int day) { return GetDayInt(r, day, DayEntryLayout::Wrong); }
void SetDayWrong(PlayerRecord& r, int day, int16_t v) { PutDayInt(r, day, DayEntryLayout::Wrong, v); }

// Reads nothing outside kPlayerNameField, so it also works on a scanned record of which only that
// field was loaded.
std::string PlayerRecordName(const PlayerRecord& r) {
  return GetPString(r.bytes + PlayerLayout::Name, PlayerLayout::NameMax);
}
bool PlayerRecordNameIs(const PlayerRecord& r, std::string_view name) {
  const uint8_t* field = r.bytes + PlayerLayout::Name;
  // A length byte above the maximum, as in a damaged record, is cut to NameMax so that the
  // comparison stays inside the field.
  const size_t length = std::min<size_t>(field[0], PlayerLayout::NameMax);
  // The lengths are compared first, so memcmp never reads past the end of name. The match is byte
  // for byte, and upper and lower case differ.
  return name.size() == length && std::memcmp(field + 1, name.data(), length) == 0;
}
void SetPlayerRecordName(PlayerRecord& r, std::string_view name) {
  PutPString(r.bytes + PlayerLayout::Name, PlayerLayout::NameMax, name);
}
// The month's totals are stored apart from the day entries, and setting one does not change the
// other; whoever counts an answer must raise both. MonthRight also opens the byte range
// kMonthFigureFields, which ends with MonthWrong, so moving either field changes what a ranking
// scan loads.
int16_t MonthRight(const PlayerRecord& r) { return GetInt16(r.bytes + PlayerLayout::MonthRight); }
void SetMonthRight(PlayerRecord& r, int16_t v) { PutInt16(r.bytes + PlayerLayout::MonthRight, v); }
double MonthPercent(const PlayerRecord& r) {
  return GetFloat48(r.bytes + PlayerLayout::MonthPercent);
}
void SetMonthPercent(PlayerRecord& r, double v) {
  PutFloat48(r.bytes + PlayerLayout::MonthPercent, v);
}
int16_t MonthWrong(const PlayerRecord& r) { return GetInt16(r.bytes + PlayerLayout::MonthWrong); }
void SetMonthWrong(PlayerRecord& r, int16_t v) { PutInt16(r.bytes + PlayerLayout::MonthWrong, v); }
int16_t MakeUpDaysUsedToday(const PlayerRecord& r) {
  return GetInt16(r.bytes + PlayerLayout::MakeUpDaysUsedToday);
}
void SetMakeUpDaysUsedToday(PlayerRecord& r, int16_t v) {
  PutInt16(r.bytes + PlayerLayout::MakeUpDaysUsedToday, v);
}
int16_t LastDayPlayed(const PlayerRecord& r) {
  return GetInt16(r.bytes + PlayerLayout::LastDayPlayed);
}
void SetLastDayPlayed(PlayerRecord& r, int16_t v) {
  PutInt16(r.bytes + PlayerLayout::LastDayPlayed, v);
}

void InitNewPlayerRecord(PlayerRecord& r, std::string_view name, int today) {
  // Clearing comes first because it covers the whole record, the answered map included; done later
  // it would wipe the map's marks and the name.
  std::memset(r.bytes, 0, sizeof r.bytes);
  std::memset(r.bytes + PlayerLayout::AnsweredMap, kNotAnswered,
              PlayerLayout::MapRow * PlayerLayout::MapRows);
  SetPlayerRecordName(r, name);
  // Today already counts as a day played, in step with the started mark below. A today outside 1
  // to 31 would set this count and LastDayPlayed but mark no day as started.
  SetDaysPlayed(r, 1);
  SetDayStarted(r, today, 1);
  SetLastDayPlayed(r, int16_t(today));
}

// A day outside 1 to 31 gives an empty string, which differs from the "Nobody Yet" of a day
// without a champion.
std::string ChampionName(const ChampionsRecord& r, int day) {
  if (!DayInRange(day)) return {};
  return GetPString(EntryField(r, day, ChampionsLayout::EntryName), ChampionsLayout::EntryNameMax);
}
void SetChampionName(ChampionsRecord& r, int day, std::string_view name) {
  if (DayInRange(day))
    PutPString(EntryField(r, day, ChampionsLayout::EntryName), ChampionsLayout::EntryNameMax, name);
}
double ChampionPercent(const ChampionsRecord& r, int day) {
  return DayInRange(day) ? GetFloat48(EntryField(r, day, ChampionsLayout::EntryPercent)) : 0.0;
}
void SetChampionPercent(ChampionsRecord& r, int day, double v) {
  if (DayInRange(day)) PutFloat48(EntryField(r, day, ChampionsLayout::EntryPercent), v);
}
// The text is stored beside the percentage, not derived from it, so a new champion needs the name,
// the percentage and the text set together.
std::string ChampionScoreText(const ChampionsRecord& r, int day) {
  if (!DayInRange(day)) return {};
  return GetPString(EntryField(r, day, ChampionsLayout::EntryScoreText), ChampionsLayout::TextMax);
}
void SetChampionScoreText(ChampionsRecord& r, int day, std::string_view text) {
  if (DayInRange(day))
    PutPString(EntryField(r, day, ChampionsLayout::EntryScoreText), ChampionsLayout::TextMax, text);
}

// The month and record names have room for 255 characters against 21 in a day's entry, so a name
// taken from an entry fits here.
std::string LastMonthName(const ChampionsRecord& r) {
  return GetPString(r.bytes + ChampionsLayout::LastMonthName, ChampionsLayout::TextMax);
}
void SetLastMonthName(ChampionsRecord& r, std::string_view v) {
  PutPString(r.bytes + ChampionsLayout::LastMonthName, ChampionsLayout::TextMax, v);
}
std::string LastMonthScoreText(const ChampionsRecord& r) {
  return GetPString(r.bytes + ChampionsLayout::LastMonthScoreText, ChampionsLayout::TextMax);
}
void SetLastMonthScoreText(ChampionsRecord& r, std::string_view v) {
  PutPString(r.bytes + ChampionsLayout::LastMonthScoreText, ChampionsLayout::TextMax, v);
}
double LastMonthPercent(const ChampionsRecord& r) {
  return GetFloat48(r.bytes + ChampionsLayout::LastMonthPercent);
}
void SetLastMonthPercent(ChampionsRecord& r, double v) {
  PutFloat48(r.bytes + ChampionsLayout::LastMonthPercent, v);
}
std::string RecordName(const ChampionsRecord& r) {
  return GetPString(r.bytes + ChampionsLayout::RecordName, ChampionsLayout::TextMax);
}
void SetRecordName(ChampionsRecord& r, std::string_view v) {
  PutPString(r.bytes + ChampionsLayout::RecordName, ChampionsLayout::TextMax, v);
}
std::string RecordScoreText(const ChampionsRecord& r) {
  return GetPString(r.bytes + ChampionsLayout::RecordScoreText, ChampionsLayout::TextMax);
}
void SetRecordScoreText(ChampionsRecord& r, std::string_view v) {
  PutPString(r.bytes + ChampionsLayout::RecordScoreText, ChampionsLayout::TextMax, v);
}
double RecordPercent(const ChampionsRecord& r) {
  return GetFloat48(r.bytes + ChampionsLayout::RecordPercent);
}
void SetRecordPercent(ChampionsRecord& r, double v) {
  PutFloat48(r.bytes + ChampionsLayout::RecordPercent, v);
}
// Signed 16-bit, so a net score below zero can be stored; the range is -32768 to 32767.
int16_t RecordNet(const ChampionsRecord& r) { return GetInt16(r.bytes + ChampionsLayout::RecordNet); }
void SetRecordNet(ChampionsRecord& r, int16_t v) {
  PutInt16(r.bytes + ChampionsLayout::RecordNet, v);
}

// Touches only the 31 day entries. The last month's and the record fields keep their values, so
// the daily list can be cleared without losing them.
void ResetDailyChampions(ChampionsRecord& r) {
  for (int day = 1; day <= kDays; ++day) {
    SetChampionName(r, day, "Nobody Yet");
    SetChampionPercent(r, day, 0.0);
    SetChampionScoreText(r, day, "00.00%");
  }
}

void InitChampionsRecord(ChampionsRecord& r) {
  // Gives every byte a defined value before the fields are set, so no stray memory can reach the
  // file behind the short strings.
  std::memset(r.bytes, 0, sizeof r.bytes);
  ResetDailyChampions(r);
  SetLastMonthName(r, "Nobody");
  SetLastMonthScoreText(r, "00.00%");
  SetLastMonthPercent(r, 0.0);
  SetRecordName(r, "Nobody");
  SetRecordScoreText(r, "00.00%");
  SetRecordPercent(r, 0.0);
  SetRecordNet(r, 0);
}

// The month is kept as a name, not a number, so a comparison with it is a comparison of text.
std::string LogMonthName(const MonthLogRecord& r) {
  return GetPString(r.bytes + MonthLogLayout::MonthName, MonthLogLayout::MonthNameMax);
}
void SetLogMonthName(MonthLogRecord& r, std::string_view v) {
  PutPString(r.bytes + MonthLogLayout::MonthName, MonthLogLayout::MonthNameMax, v);
}
// Unlike the day accessors, these take a day as a plain value, with no check that it lies within 1
// to 31.
int16_t LogLastDay(const MonthLogRecord& r) { return GetInt16(r.bytes + MonthLogLayout::LastDay); }
void SetLogLastDay(MonthLogRecord& r, int16_t v) {
  PutInt16(r.bytes + MonthLogLayout::LastDay, v);
}
int16_t LogDayCount(const MonthLogRecord& r) { return GetInt16(r.bytes + MonthLogLayout::DayCount); }
void SetLogDayCount(MonthLogRecord& r, int16_t v) {
  PutInt16(r.bytes + MonthLogLayout::DayCount, v);
}
