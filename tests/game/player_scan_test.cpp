#include "game/player_scan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/data_files.h"
#include "game/standings.h"
#include "pc/text_screen.h"
#include "tests/game/player_files.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

// A record whose every byte outside the fields of the accessors under test
// is noise: only the field's bytes carried over give the same answers.
PlayerRecord WithOnly(const PlayerRecord& source, PlayerFields fields) {
  PlayerRecord copy;
  std::memset(copy.bytes, 0x5A, sizeof copy.bytes);
  std::memcpy(copy.bytes + fields.offset, source.bytes + fields.offset, fields.length);
  return copy;
}

TEST(PlayerFields, HoldEveryByteTheirAccessorsRead) {
  PlayerRecord player;
  std::memset(player.bytes, 0xA5, sizeof player.bytes);
  SetPlayerRecordName(player, "A NAME OF 21 LETTERS.");
  SetMonthRight(player, -12345);
  SetMonthPercent(player, 87.65);
  SetMonthWrong(player, 31234);
  static_assert(kPlayerNameField.offset + kPlayerNameField.length <= kPlayerRecordSize);
  static_assert(kMonthFigureFields.offset + kMonthFigureFields.length <= kPlayerRecordSize);

  const PlayerRecord name = WithOnly(player, kPlayerNameField);
  EXPECT_EQ(PlayerRecordName(name), "A NAME OF 21 LETTERS.");
  EXPECT_TRUE(PlayerRecordNameIs(name, "A NAME OF 21 LETTERS."));
  const PlayerRecord figures = WithOnly(player, kMonthFigureFields);
  EXPECT_EQ(MonthRight(figures), -12345);
  EXPECT_EQ(MonthPercent(figures), MonthPercent(player));
  EXPECT_EQ(MonthWrong(figures), 31234);
}

std::string NameOf(int i) {
  char name[22];
  std::snprintf(name, sizeof name, "PLAYER %03d", i % 450);  // the last 150 repeat names
  return name;
}

// More players than one block of a scan holds: the same ranking as the whole
// records give and the same players found.
class PlayerScan : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDoorLocal();
    WriteManyPlayers(kPlayers, [](int i) {
      const int16_t right = int16_t(i * 37 % 400), wrong = int16_t(i * 11 % 150);
      return PlayerSpec{NameOf(i), int16_t(1 + i % 31), int16_t(1 + i % 28), right, wrong,
                        double(i * 13 % 10000) / 100.0};
    });
  }
  static constexpr int kPlayers = 600;
  ScratchDir dir;
};

TEST_F(PlayerScan, RanksAsTheWholeRecordsRankAndFindsTheFirstPlayerOfAName) {
  const std::vector<PlayerRecord> stored = StoredPlayers();
  StandingsTable expected;
  for (int r = 0; r < kPlayers; ++r) {
    const PlayerRecord& p = stored[size_t(r)];
    int16_t weight = int16_t(MonthRight(p) - MonthWrong(p));
    expected.push_back({r, weight == 0 ? int16_t(1) : weight, MonthPercent(p)});
  }
  SortStandings(expected, kPlayers - 1);
  const StandingsTable table = BuildStandings(true);
  ASSERT_EQ(table.size(), expected.size());
  for (size_t p = 0; p < table.size(); ++p) {
    EXPECT_EQ(table[p].RecordNumber, expected[p].RecordNumber) << p;
    EXPECT_EQ(table[p].Average, expected[p].Average) << p;
    EXPECT_EQ(table[p].Weight, expected[p].Weight) << p;
  }

  const struct {
    std::string name;
    bool found;
    int index;
  } cases[] = {
      {NameOf(0), true, 0}, {NameOf(449), true, 449}, {NameOf(460), true, 10}, {"NOBODY", false, kPlayers},
  };
  for (const auto& c : cases) {
    PlayerRecord record{};
    int index = -1;
    EXPECT_EQ(FindPlayer(c.name, record, index), c.found) << c.name;
    EXPECT_EQ(index, c.index) << c.name;
    // The whole record, not only the name the search read; none when not found.
    EXPECT_EQ(RecordBytes(record), RecordBytes(c.found ? stored[size_t(c.index)] : PlayerRecord{})) << c.name;
  }
}

// A sysop's shell cuts the file while a scan runs: the read error report,
// never a crash.
TEST_F(PlayerScan, AFileCutDuringTheScanEndsWithTheReadErrorReport) {
  RecordFile file;
  RecordFileOpenForReading(file, kPlayerFileName, kPlayerRecordSize);
  const int code = ProgramEndCode([&] {
    ScanPlayers(file, kMonthFigureFields, [](int r, const PlayerRecord&) {
      if (r == 0) {
        EXPECT_EQ(truncate(kPlayerFileName, 0), 0);
      }
      return true;
    });
  });
  EXPECT_EQ(code, 100);
  EXPECT_NE(ScreenRowText(1).find("I/O error 100: disk read error (QUIZALMA.DAT)"), std::string_view::npos);
  RecordFileClose(file);
}

}  // namespace
