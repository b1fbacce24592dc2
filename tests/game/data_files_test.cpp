/*
 * Runs the calls that create, search and rewrite the player, champions and month log files, then
 * judges them mostly by the bytes left on disk. Each fixture test sets up a local door and works
 * on relative file names, with the scratch directory as a member of the fixture. StorePlayer takes
 * no arguments: a test must first fill PlayerName, NewPlayer, PlayerIndex and CurrentPlayer in the
 * global Game, which keeps its values between calls. Several tests also check that the file lock
 * is no longer held once a call has returned.
 */
#include "game/data_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/file_lock.h"
#include "game/state.h"
#include "tests/game/player_files.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override { TestDoorLocal(); }
  ScratchDir dir;
};

// Only the name and MonthRight vary, so two calls with the same arguments give records that can be
// compared byte for byte.
PlayerRecord Player(std::string_view name, int16_t right) {
  return MakePlayer({std::string(name), 16, 1, right, 0, 0.0});
}

// Records are laid end to end with no header, so record n starts at n * kPlayerRecordSize. An
// empty vector gives an empty file, not a missing one.
void WritePlayers(const std::vector<PlayerRecord>& players) {
  std::string bytes;
  for (const auto& p : players) bytes += RecordBytes(p);
  WriteFile("QUIZALMA.DAT", bytes);
}

// Tells a replaced file from one rewritten in place: a rewrite keeps the inode number, while a new
// file renamed over the old name brings its own.
ino_t Inode(const char* name) {
  struct stat st {};
  EXPECT_EQ(stat(name, &st), 0) << name;
  return st.st_ino;
}

TEST_F(DataFiles, PrepareCreatesTheMissingFilesWithTheirInitialRecords) {
  EXPECT_TRUE(PrepareDataFiles());
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), "");
  std::string champions = ReadFile("QUIZALMA.CMP");
  // The sizes are written as plain numbers so that a change to the record layout, which would make
  // existing files unreadable, fails here.
  ASSERT_EQ(champions.size(), 9842u);
  ChampionsRecord initial;
  InitChampionsRecord(initial);
  EXPECT_EQ(champions, std::string(reinterpret_cast<char*>(initial.bytes), 9842));
  // Strings are stored with a length byte in front: 0x0a is 10, the length of "Nobody Yet".
  EXPECT_EQ(champions.substr(0, 11), "\x0aNobody Yet");
  std::string log = ReadFile("QUIZALMA.LOG");
  ASSERT_EQ(log.size(), 260u);
  // The literal is split because D, e and c are hex digits and would otherwise be read as part of
  // the \x08 escape.
  EXPECT_EQ(log.substr(0, 9), "\x08" "December");  // the fake clock: 2026-12-16
  // Two little-endian 16-bit numbers, the day 16 and the day count 1. The explicit length 4 is
  // needed because the bytes contain zeros, which would end a plain C string.
  EXPECT_EQ(log.substr(256, 4), std::string("\x10\x00\x01\x00", 4));
}

TEST_F(DataFiles, PrepareLeavesExistingFilesAlone) {
  WritePlayers({Player("ANN", 3)});
  // Filler of the right size is enough: any rewrite of the file would replace some of these
  // letters.
  WriteFile("QUIZALMA.CMP", std::string(9842, 'c'));
  WriteFile("QUIZALMA.LOG", std::string(260, 'l'));
  EXPECT_FALSE(PrepareDataFiles());
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), RecordBytes(Player("ANN", 3)));
  EXPECT_EQ(ReadFile("QUIZALMA.CMP"), std::string(9842, 'c'));
  EXPECT_EQ(ReadFile("QUIZALMA.LOG"), std::string(260, 'l'));
  EXPECT_FALSE(FileLockHeld());
}

TEST_F(DataFiles, FindPlayerTakesTheFirstExactNameMatch) {
  WritePlayers({Player("ANN", 1), Player("BOB SMITH", 2), Player("BOB", 3), Player("BOB", 4)});
  const struct {
    const char* name;
    bool found;
    // A failed search still sets index, to the number of records in the file, here 4. The last two
    // cases show that neither a prefix nor a different case counts as a match.
    int index;
  } cases[] = {{"BOB", true, 2}, {"ANN", true, 0}, {"BOB SMIT", false, 4}, {"bob", false, 4}};
  for (const auto& c : cases) {
    PlayerRecord record{};
    int index = -1;
    EXPECT_EQ(FindPlayer(c.name, record, index), c.found) << c.name;
    EXPECT_EQ(index, c.index) << c.name;
    if (c.found) {
      EXPECT_EQ(PlayerRecordName(record), c.name);
    }
  }
}

// The file before, the state of the visit, and each record's name and
// MonthRight afterwards (the stored player's record holds 9).
TEST_F(DataFiles, StoringFindsTheRecordToOverwriteOrAppends) {
  const struct {
    const char* description;
    std::vector<PlayerRecord> before;
    bool isNew;
    // For a new player the index does not choose the place: in the third case it is 0, which is
    // ANN's record, yet record 1 is overwritten because the name is found there.
    int16_t index;
    std::vector<std::pair<std::string, int>> after;
  } cases[] = {
      {"new player appended", {Player("ANN", 1)}, true, 1, {{"ANN", 1}, {"JOHN DOE", 9}}},
      {"new player in an empty file becomes record 0", {}, true, 0, {{"JOHN DOE", 9}}},
      // Another node stored the same new player meanwhile.
      {"new player overwrites the first record of its name",
       {Player("ANN", 1), Player("JOHN DOE", 2), Player("JOHN DOE", 3)}, true, 0,
       {{"ANN", 1}, {"JOHN DOE", 9}, {"JOHN DOE", 3}}},
      {"known player overwritten at its record number",
       {Player("ANN", 1), Player("JOHN DOE", 2), Player("JOHN DOE", 3)}, false, 2,
       {{"ANN", 1}, {"JOHN DOE", 2}, {"JOHN DOE", 9}}},
      // The month changed on another node while this caller played.
      {"known player past the end of an emptied file stored by name", {Player("SUE", 1)}, false,
       3, {{"SUE", 1}, {"JOHN DOE", 9}}},
      {"known player whose number now holds another stored by name",
       {Player("SUE", 1), Player("JOHN DOE", 2)}, false, 0, {{"SUE", 1}, {"JOHN DOE", 9}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    WritePlayers(c.before);
    Game.PlayerName = "JOHN DOE";
    Game.NewPlayer = c.isNew;
    Game.PlayerIndex = c.index;
    Game.CurrentPlayer = Player("JOHN DOE", 9);
    StorePlayer();
    std::vector<std::pair<std::string, int>> after;
    for (const auto& p : StoredPlayers()) after.emplace_back(PlayerRecordName(p), MonthRight(p));
    EXPECT_EQ(after, c.after);
    EXPECT_FALSE(FileLockHeld());
  }
}

// A node killed while appending a new player leaves a tail shorter than a
// record: no reader counts it, and the next new player is written over it.
TEST_F(DataFiles, ANewPlayerIsWrittenOverARecordCutByAKill) {
  WritePlayers({Player("ANN", 1)});
  const PlayerRecord cut = Player("SUE", 4);
  std::string bytes = ReadFile(kPlayerFileName);
  // Only the first 4096 bytes of SUE's record follow ANN's whole one.
  bytes.append(reinterpret_cast<const char*>(cut.bytes), 4096);
  WriteFile(kPlayerFileName, bytes);
  PlayerRecord found;
  int index = -1;
  EXPECT_FALSE(FindPlayer("SUE", found, index));
  Game.PlayerName = "JOHN DOE";
  Game.NewPlayer = true;
  Game.PlayerIndex = 1;
  Game.CurrentPlayer = Player("JOHN DOE", 9);
  StorePlayer();
  // Appending after the tail would leave 4096 bytes more than two records and put JOHN DOE off the
  // record boundary.
  EXPECT_EQ(ReadFile(kPlayerFileName).size(), 2 * kPlayerRecordSize);
  std::vector<std::pair<std::string, int>> after;
  for (const auto& p : StoredPlayers()) after.emplace_back(PlayerRecordName(p), MonthRight(p));
  EXPECT_EQ(after, (std::vector<std::pair<std::string, int>>{{"ANN", 1}, {"JOHN DOE", 9}}));
}

TEST_F(DataFiles, PrepareRemovesARecordCutByAKill) {
  WritePlayers({Player("ANN", 1)});
  WriteFile(kPlayerFileName, ReadFile(kPlayerFileName) + std::string(4096, 'x'));
  PrepareDataFiles();
  EXPECT_EQ(ReadFile(kPlayerFileName).size(), kPlayerRecordSize);
  // The second call meets a file of whole records and must not shorten it further.
  PrepareDataFiles();
  EXPECT_EQ(ReadFile(kPlayerFileName).size(), kPlayerRecordSize);
}

TEST_F(DataFiles, NewPlayerSavedTwiceOccupiesOneRecord) {
  WritePlayers({Player("ANN", 1)});
  Game.PlayerName = "JOHN DOE";
  Game.NewPlayer = true;
  Game.PlayerIndex = 1;
  Game.CurrentPlayer = Player("JOHN DOE", 5);
  StorePlayer();
  // NewPlayer is still true for the second save, so the record must be found by name. The value 6
  // in place of 5 shows that the second save reached the file.
  SetMonthRight(Game.CurrentPlayer, 6);
  StorePlayer();
  auto players = StoredPlayers();
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(RecordBytes(players[0]), RecordBytes(Player("ANN", 1)));
  EXPECT_EQ(RecordBytes(players[1]), RecordBytes(Game.CurrentPlayer));
}

TEST_F(DataFiles, ChampionsAreRewrittenByReplacingTheFile) {
  PrepareDataFiles();
  // The open descriptor keeps the old file alive after its name is taken over, so its inode number
  // cannot be reused and its contents can still be read below.
  int old = open("QUIZALMA.CMP", O_RDONLY);
  ASSERT_GE(old, 0);
  ino_t before = Inode("QUIZALMA.CMP");
  ChampionsRecord champions = ReadChampions();
  SetRecordName(champions, "MAX");
  WriteChampions(champions);
  EXPECT_NE(Inode("QUIZALMA.CMP"), before);
  char firstOfOld[1];
  // Offset 9322 holds the length byte of the record holder's name. "MAX" written in place would
  // turn the 6 into 3.
  ASSERT_EQ(pread(old, firstOfOld, 1, 9322), 1);
  EXPECT_EQ(firstOfOld[0], 6);  // the old file still reads "Nobody"
  close(old);
  // The exact list also proves that no temporary file is left behind by the replacement.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"QUIZALMA.CMP", "QUIZALMA.DAT",
                                                   "QUIZALMA.LOG", "QUIZALMA.RLK"}));
  EXPECT_EQ(RecordName(ReadChampions()), "MAX");
}

TEST_F(DataFiles, UpdateChampionsChangesTheStoredRecordAndAnswersIt) {
  PrepareDataFiles();
  const ChampionsRecord updated = UpdateChampions([](ChampionsRecord& c) {
    EXPECT_EQ(ChampionName(c, 2), "Nobody Yet");
    SetChampionName(c, 5, "ANN");
  });
  EXPECT_FALSE(FileLockHeld());
  EXPECT_EQ(ChampionName(updated, 5), "ANN");
  // The file is read directly, so the answered record and the stored one are checked independently
  // of each other.
  ChampionsRecord stored;
  std::string bytes = ReadFile("QUIZALMA.CMP");
  std::memcpy(stored.bytes, bytes.data(), sizeof stored.bytes);
  EXPECT_EQ(ChampionName(stored, 5), "ANN");
  EXPECT_EQ(ChampionName(stored, 2), "Nobody Yet");
}

}  // namespace
