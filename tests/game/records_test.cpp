/*
 * Pins the byte layout of the player, champions and month-log records, so that files already on
 * disk stay readable when the accessors change. Tables of cases drive the player and champions
 * accessors in both directions: a setter must put given bytes at a given offset, and a getter must
 * read those bytes back when they were copied in by hand. Other tests fill a record with a noise
 * byte first, so that whatever an initializer leaves alone, or a setter wrongly touches, shows up.
 * Offsets are literal numbers on purpose: taken from the code under test, they would move along
 * with a mistake.
 */
#include "game/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a length-prefixed string: one length byte, then the characters, so "ANN" gives 3, 'A',
// 'N', 'N'. The cast to char makes the plus prepend a character. The length must fit in one byte,
// so at most 255 characters.
std::string Pstr(std::string_view text) { return char(text.size()) + std::string(text); }
Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Compares just as many bytes as expected holds; what follows, such as the unused tail of a string
// field, is not looked at. The caller must keep offset plus size inside the record.
bool BytesAt(const uint8_t* record, size_t offset, const Bytes& expected) {
  return std::memcmp(record + offset, expected.data(), expected.size()) == 0;
}

// A field set through its accessor lands at its offset as the given bytes,
// and bytes put there by hand read back as the value.
struct PlayerFieldCase {
  const char* field;
  size_t offset;
  // Spelled out by hand in file order, low byte first for integers: 0x1234 is 0x34, 0x12 and -2 is
  // 0xFE, 0xFF.
  Bytes bytes;
  std::function<void(PlayerRecord&)> set;
  std::function<bool(const PlayerRecord&)> readsBack;
};

TEST(PlayerRecordLayout, EveryFieldSitsAtItsOffset) {
  // Day entries are 13 bytes from 4802, days counted from 1: started at +0, answered at +1, right
  // at +3, percent at +5 (six bytes), wrong at +11. Day 5 percent is thus 4802 + 4 * 13 + 5 =
  // 4859. Day 31 ends at 5205, where the name begins. Spreading the fields over several days
  // checks the stride as well as the place within an entry.
  const std::vector<PlayerFieldCase> cases = {
      {"DaysPlayed", 4800, {0x34, 0x12}, [](PlayerRecord& r) { SetDaysPlayed(r, 0x1234); },
       [](const PlayerRecord& r) { return DaysPlayed(r) == 0x1234; }},
      {"day 1 started", 4802, {1}, [](PlayerRecord& r) { SetDayStarted(r, 1, 1); },
       [](const PlayerRecord& r) { return DayStarted(r, 1) == 1; }},
      {"day 1 answered", 4803, {7, 0}, [](PlayerRecord& r) { SetDayAnswered(r, 1, 7); },
       [](const PlayerRecord& r) { return DayAnswered(r, 1) == 7; }},
      {"day 2 right", 4818, {0xFE, 0xFF}, [](PlayerRecord& r) { SetDayRight(r, 2, -2); },
       [](const PlayerRecord& r) { return DayRight(r, 2) == -2; }},
      {"day 5 percent", 4859, {0x87, 0, 0, 0, 0, 0x48},
       [](PlayerRecord& r) { SetDayPercent(r, 5, 100.0); },
       [](const PlayerRecord& r) { return DayPercent(r, 5) == 100.0; }},
      {"day 31 started", 5192, {1}, [](PlayerRecord& r) { SetDayStarted(r, 31, 1); },
       [](const PlayerRecord& r) { return DayStarted(r, 31) == 1; }},
      {"day 31 wrong", 5203, {0x2C, 0x01}, [](PlayerRecord& r) { SetDayWrong(r, 31, 300); },
       [](const PlayerRecord& r) { return DayWrong(r, 31) == 300; }},
      {"name", 5205, B(Pstr("BOB SMITH")),
       [](PlayerRecord& r) { SetPlayerRecordName(r, "BOB SMITH"); },
       [](const PlayerRecord& r) { return PlayerRecordName(r) == "BOB SMITH"; }},
      {"MonthRight", 5227, {10, 0}, [](PlayerRecord& r) { SetMonthRight(r, 10); },
       [](const PlayerRecord& r) { return MonthRight(r) == 10; }},
      {"MonthPercent", 5229, {0x87, 0, 0, 0, 0, 0x48},
       [](PlayerRecord& r) { SetMonthPercent(r, 100.0); },
       [](const PlayerRecord& r) { return MonthPercent(r) == 100.0; }},
      {"MonthWrong", 5235, {0x00, 0x01}, [](PlayerRecord& r) { SetMonthWrong(r, 256); },
       [](const PlayerRecord& r) { return MonthWrong(r) == 256; }},
      {"MakeUpDaysUsedToday", 5237, {3, 0},
       [](PlayerRecord& r) { SetMakeUpDaysUsedToday(r, 3); },
       [](const PlayerRecord& r) { return MakeUpDaysUsedToday(r) == 3; }},
      {"LastDayPlayed", 5239, {31, 0}, [](PlayerRecord& r) { SetLastDayPlayed(r, 31); },
       [](const PlayerRecord& r) { return LastDayPlayed(r) == 31; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // Setter and getter each get their own zeroed record. On a shared one, the same wrong offset
    // in both would cancel out and pass.
    PlayerRecord written{};
    c.set(written);
    EXPECT_TRUE(BytesAt(written.bytes, c.offset, c.bytes));
    PlayerRecord byHand{};
    std::memcpy(byHand.bytes + c.offset, c.bytes.data(), c.bytes.size());
    EXPECT_TRUE(c.readsBack(byHand));
  }
}

TEST(PlayerRecordLayout, AnsweredMapRowsAre120BytesPerTopic) {
  PlayerRecord r{};
  // Topics count from 0, so row 39 is the last; its byte 119 is 39 * 120 + 119 = 4799, right
  // before DaysPlayed at 4800.
  AnsweredMapRow(r, 39)[119] = 0x77;
  EXPECT_EQ(r.bytes[39 * 120 + 119], 0x77);
  EXPECT_EQ(AnsweredMapByte(r, 39, 119), 0x77);
  r.bytes[120 + 5] = 5;
  EXPECT_EQ(AnsweredMapByte(r, 1, 5), 5);
}

TEST(PlayerRecordLayout, DaysAndTopicsOutsideTheRecordTouchNothing) {
  PlayerRecord r;
  // Non-zero filler that differs from the values set below, so a stray write changes the
  // comparison. Without a range check, day 0 would land in the answered map at 4789 and day 32
  // answered at 5206, inside the name.
  std::memset(r.bytes, 0xAA, sizeof r.bytes);
  PlayerRecord before = r;
  SetDayStarted(r, 0, 1);
  SetDayAnswered(r, 32, 1);
  SetDayPercent(r, -1, 50.0);
  SetDayWrong(r, 100, 1);
  EXPECT_EQ(std::memcmp(r.bytes, before.bytes, sizeof r.bytes), 0);
  EXPECT_EQ(AnsweredMapRow(r, 40), nullptr);
  EXPECT_EQ(AnsweredMapRow(r, -1), nullptr);
  // The filler is 0xAA throughout, so a 0 here cannot have come from the record's bytes.
  EXPECT_EQ(DayAnswered(r, 32), 0);
}

TEST(PlayerRecordLayout, NewPlayerHasUnansweredMapAndOnlyTodayStarted) {
  PlayerRecord r;
  // Starts from noise because the initializer must itself write the zeros and 0xFF bytes checked
  // below; a zeroed record would hide a field it forgot.
  std::memset(r.bytes, 0x55, sizeof r.bytes);
  InitNewPlayerRecord(r, "JOHN DOE", 16);
  // ASSERT stops at the first wrong map byte instead of reporting up to 4800 of them.
  for (size_t i = 0; i < 4800; ++i) ASSERT_EQ(r.bytes[i], 0xFF) << i;
  EXPECT_TRUE(BytesAt(r.bytes, 4800, {1, 0}));
  for (int day = 1; day <= 31; ++day) {
    // One whole day entry, zero but for the started flag in its first byte on the player's first
    // day, here 16.
    Bytes entry(13, 0);
    if (day == 16) entry[0] = 1;
    EXPECT_TRUE(BytesAt(r.bytes, 4802 + 13 * (day - 1), entry)) << day;
  }
  EXPECT_TRUE(BytesAt(r.bytes, 5205, B(Pstr("JOHN DOE"))));
  // Four adjacent fields in one check: 2 + 6 + 2 + 2 bytes, ending where LastDayPlayed starts at
  // 5239.
  EXPECT_TRUE(BytesAt(r.bytes, 5227, Bytes(12, 0)));  // right, percent, wrong, make-up days
  EXPECT_TRUE(BytesAt(r.bytes, 5239, {16, 0}));
}

struct ChampionsFieldCase {
  const char* field;
  size_t offset;
  Bytes bytes;
  // Same order as in PlayerFieldCase, since the table fills the members by position.
  std::function<void(ChampionsRecord&)> set;
  std::function<bool(const ChampionsRecord&)> readsBack;
};

TEST(ChampionsRecordLayout, EveryFieldSitsAtItsOffset) {
  // Daily entries are 284 bytes: name at +0, percent at +22, score text at +28. Day 3 score text
  // is 2 * 284 + 28 = 596, and the 31 entries end at 8804, where LastMonthName begins. From there
  // on each text field takes 256 bytes, each percent 6.
  const std::vector<ChampionsFieldCase> cases = {
      {"day 1 name", 0, B(Pstr("ANN")), [](ChampionsRecord& r) { SetChampionName(r, 1, "ANN"); },
       [](const ChampionsRecord& r) { return ChampionName(r, 1) == "ANN"; }},
      {"day 2 percent", 306, {0x81, 0, 0, 0, 0, 0},
       [](ChampionsRecord& r) { SetChampionPercent(r, 2, 1.0); },
       [](const ChampionsRecord& r) { return ChampionPercent(r, 2) == 1.0; }},
      {"day 3 score text", 596, B(Pstr("75.00%")),
       [](ChampionsRecord& r) { SetChampionScoreText(r, 3, "75.00%"); },
       [](const ChampionsRecord& r) { return ChampionScoreText(r, 3) == "75.00%"; }},
      {"day 31 name", 8520, B(Pstr("Player's Tied")),
       [](ChampionsRecord& r) { SetChampionName(r, 31, "Player's Tied"); },
       [](const ChampionsRecord& r) { return ChampionName(r, 31) == "Player's Tied"; }},
      {"LastMonthName", 8804, B(Pstr("SUE")),
       [](ChampionsRecord& r) { SetLastMonthName(r, "SUE"); },
       [](const ChampionsRecord& r) { return LastMonthName(r) == "SUE"; }},
      {"LastMonthScoreText", 9060, B(Pstr("50.00%")),
       [](ChampionsRecord& r) { SetLastMonthScoreText(r, "50.00%"); },
       [](const ChampionsRecord& r) { return LastMonthScoreText(r) == "50.00%"; }},
      {"LastMonthPercent", 9316, {0x87, 0, 0, 0, 0, 0x48},
       [](ChampionsRecord& r) { SetLastMonthPercent(r, 100.0); },
       [](const ChampionsRecord& r) { return LastMonthPercent(r) == 100.0; }},
      {"RecordName", 9322, B(Pstr("MAX")), [](ChampionsRecord& r) { SetRecordName(r, "MAX"); },
       [](const ChampionsRecord& r) { return RecordName(r) == "MAX"; }},
      {"RecordScoreText", 9578, B(Pstr("100.00%")),
       [](ChampionsRecord& r) { SetRecordScoreText(r, "100.00%"); },
       [](const ChampionsRecord& r) { return RecordScoreText(r) == "100.00%"; }},
      {"RecordPercent", 9834, {0x84, 0, 0, 0, 0, 0x20},
       [](ChampionsRecord& r) { SetRecordPercent(r, 10.0); },
       [](const ChampionsRecord& r) { return RecordPercent(r) == 10.0; }},
      {"RecordNet", 9840, {0xF4, 0x01}, [](ChampionsRecord& r) { SetRecordNet(r, 500); },
       [](const ChampionsRecord& r) { return RecordNet(r) == 500; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    ChampionsRecord written{};
    c.set(written);
    EXPECT_TRUE(BytesAt(written.bytes, c.offset, c.bytes));
    ChampionsRecord byHand{};
    std::memcpy(byHand.bytes + c.offset, c.bytes.data(), c.bytes.size());
    EXPECT_TRUE(c.readsBack(byHand));
  }
}

TEST(ChampionsRecordLayout, InitialRecordHasNobodyEverywhere) {
  ChampionsRecord r;
  std::memset(r.bytes, 0x55, sizeof r.bytes);
  InitChampionsRecord(r);
  for (int day = 1; day <= 31; ++day) {
    SCOPED_TRACE(day);
    size_t entry = 284 * size_t(day - 1);
    EXPECT_TRUE(BytesAt(r.bytes, entry, B(Pstr("Nobody Yet"))));
    // Six zero bytes are how the percent stores 0.0.
    EXPECT_TRUE(BytesAt(r.bytes, entry + 22, Bytes(6, 0)));
    EXPECT_TRUE(BytesAt(r.bytes, entry + 28, B(Pstr("00.00%"))));
  }
  EXPECT_TRUE(BytesAt(r.bytes, 8804, B(Pstr("Nobody"))));
  EXPECT_TRUE(BytesAt(r.bytes, 9060, B(Pstr("00.00%"))));
  EXPECT_TRUE(BytesAt(r.bytes, 9316, Bytes(6, 0)));
  EXPECT_TRUE(BytesAt(r.bytes, 9322, B(Pstr("Nobody"))));
  EXPECT_TRUE(BytesAt(r.bytes, 9578, B(Pstr("00.00%"))));
  EXPECT_TRUE(BytesAt(r.bytes, 9834, Bytes(8, 0)));  // RecordPercent and RecordNet
}

// All three fields of a day must return to their initial values, while the record holder's name,
// kept after the daily entries, survives the reset.
TEST(ChampionsRecordLayout, ResetTouchesOnlyTheDailyChampions) {
  ChampionsRecord r{};
  InitChampionsRecord(r);
  SetChampionName(r, 7, "ANN");
  SetChampionPercent(r, 7, 90.0);
  SetChampionScoreText(r, 7, "90.00%");
  SetRecordName(r, "MAX");
  ResetDailyChampions(r);
  EXPECT_EQ(ChampionName(r, 7), "Nobody Yet");
  EXPECT_EQ(ChampionPercent(r, 7), 0.0);
  EXPECT_EQ(ChampionScoreText(r, 7), "00.00%");
  EXPECT_EQ(RecordName(r), "MAX");
}

TEST(MonthLogRecordLayout, FieldsSitAtTheirOffsets) {
  MonthLogRecord r{};
  SetLogMonthName(r, "September");
  SetLogLastDay(r, 30);
  // Two different non-zero bytes, so a swapped byte order would be caught.
  SetLogDayCount(r, 0x0102);
  // The name occupies 0 to 255, a length byte and room for 255 characters, which puts the last day
  // at 256 and the day count at 258.
  EXPECT_TRUE(BytesAt(r.bytes, 0, B(Pstr("September"))));
  EXPECT_TRUE(BytesAt(r.bytes, 256, {30, 0}));
  EXPECT_TRUE(BytesAt(r.bytes, 258, {0x02, 0x01}));
  EXPECT_EQ(LogMonthName(r), "September");
  EXPECT_EQ(LogLastDay(r), 30);
  EXPECT_EQ(LogDayCount(r), 0x0102);
}

}  // namespace
