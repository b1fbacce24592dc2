/*
 * Checks how players are ranked by weight times average, from the bare sort up to the score card
 * and bulletins that show the result. Hand-built and random tables go through SortStandings and
 * the leading-places calls, and are compared with a plain exchanging sort that also fixes the
 * order of ties. The later tests write player files into a scratch directory, build standings from
 * them and read the card back from the local screen. Those tests share the global date, settings
 * and keyboard queue, so the files and the keys must be in place before the card is shown.
 */
#include "game/standings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "door/session.h"
#include "game/bulletins.h"
#include "game/data_files.h"
#include "game/state.h"
#include "pc/keyboard.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/game/player_files.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// Reduces a table to its record numbers. The tables are built with record numbers counting up from
// 0, so the result shows directly where each original entry went.
std::vector<int> Order(const StandingsTable& table) {
  std::vector<int> order;
  for (const auto& e : table) order.push_back(e.RecordNumber);
  return order;
}

// Numbers the entries by their position in the list; in each pair the weight comes first and the
// average second.
StandingsTable TableOf(const std::vector<std::pair<int16_t, double>>& weightsAndAverages) {
  StandingsTable table;
  for (size_t i = 0; i < weightsAndAverages.size(); ++i)
    table.push_back({int16_t(i), weightsAndAverages[i].first, weightsAndAverages[i].second});
  return table;
}

// Ties are the delicate part, since the sort is not stable and its exact result is pinned. In the
// last case the keys are 900, 240 and 500, which gives the order 0, 2, 1.
TEST(SortStandings, FollowsTheDiminishingGapStepsExactly) {
  const struct {
    const char* description;
    std::vector<std::pair<int16_t, double>> entries;
    std::vector<int> order;
  } cases[] = {
      {"none", {}, {}},
      {"one", {{3, 50.0}}, {0}},
      {"two equal keys keep their file order", {{5, 100.0}, {8, 62.5}}, {0, 1}},
      {"two in the wrong order are exchanged", {{1, 50.0}, {2, 50.0}}, {1, 0}},
      // gap 2 exchanges entries 0 and 2, which carries the second 5 in front
      // of the first one; gap 1 never exchanges equal keys back.
      {"the first gap can reorder equal keys", {{1, 1.0}, {1, 5.0}, {1, 5.0}}, {2, 1, 0}},
      {"equal keys met only at gap 1 stay", {{1, 7.0}, {1, 3.0}, {1, 7.0}}, {0, 2, 1}},
      {"negative keys rank below zero", {{-2, 40.0}, {0, 90.0}, {1, 60.0}}, {2, 1, 0}},
      {"key is weight times average", {{12, 75.0}, {4, 60.0}, {5, 100.0}}, {0, 2, 1}},
  };
  for (const auto& c : cases) {
    StandingsTable table = TableOf(c.entries);
    // The second argument is the index of the last entry, not the count, so the empty table is
    // passed with -1.
    SortStandings(table, int(table.size()) - 1);
    EXPECT_EQ(Order(table), c.order) << c.description;
  }
}

// The steps as the ranking has always taken them: each entry exchanged with
// the one a gap before it while that one's key is smaller.
void ExchangingSort(StandingsTable& table, int lastIndex) {
  // The gap starts at the last index and is halved down to 1: a last index of 16 gives 16, 8, 4,
  // 2, 1. With 0 or -1 the loop does not run.
  for (int gap = lastIndex; gap > 0; gap /= 2) {
    for (int i = gap; i <= lastIndex; ++i) {
      // The entry being moved is always at j + gap and travels back one gap at a time. The strict
      // comparison stops it at an equal key; using <= would change the order of ties and with it
      // every expected result.
      for (int j = i - gap;
           j >= 0 && table[j].Weight * table[j].Average < table[j + gap].Weight * table[j + gap].Average;
           j -= gap)
        std::swap(table[j], table[j + gap]);
    }
  }
}

// Large tables with many equal keys (few weights and averages), sorted
// whole and in part, end in exactly the order of the exchanging steps.
TEST(SortStandings, LargeTablesWithManyEqualKeysEndAsTheExchangingStepsLeaveThem) {
  // The seed is fixed, so each run sorts the same tables and a failure can be repeated.
  std::mt19937 random(7);
  for (const int size : {2, 3, 17, 1000, 4099}) {
    for (const int values : {2, 5, 40}) {
      StandingsTable table;
      for (int i = 0; i < size; ++i) {
        const double average = 12.5 * double(random() % values);
        // Weights run from -1 to 3, so negative and zero keys occur along with positive ones.
        table.push_back({i, int16_t(int(random() % 5) - 1), average});
      }
      // The second bound sorts only the front of the table: for 17 entries, indexes 0 to 8 are
      // ranked and the other 8 must stay where they were.
      for (const int lastIndex : {size - 1, size / 2}) {
        StandingsTable expected = table, sorted = table;
        ExchangingSort(expected, lastIndex);
        SortStandings(sorted, lastIndex);
        EXPECT_EQ(Order(sorted), Order(expected)) << size << " entries, " << values << " averages, last " << lastIndex;
      }
    }
  }
}

// Runs the three steps in the order they need: start with the number of places, add the entries
// one by one in file order, then finish to get the ranked table.
StandingsTable LeadingOf(const StandingsTable& table, int places) {
  LeadingStandings leading;
  LeadingStandingsStart(leading, places);
  for (const StandingsEntry& entry : table) LeadingStandingsAdd(leading, entry);
  return LeadingStandingsFinish(leading);
}

// The first places of a sorted table, every field compared.
void ExpectLeadingPlaces(const StandingsTable& leading, const StandingsTable& sorted, int places,
                         const std::string& what) {
  // The expected length is clamped at both ends: a negative number of places gives none, and more
  // places than entries gives the whole table. A failed ASSERT only leaves this helper, so the
  // calling test goes on to its next case.
  ASSERT_EQ(leading.size(), std::min(sorted.size(), size_t(std::max(places, 0)))) << what;
  for (size_t p = 0; p < leading.size(); ++p) {
    ASSERT_EQ(leading[p].RecordNumber, sorted[p].RecordNumber) << what << ", place " << p;
    ASSERT_EQ(leading[p].Weight, sorted[p].Weight) << what << ", place " << p;
    ASSERT_EQ(leading[p].Average, sorted[p].Average) << what << ", place " << p;
  }
}

// Random tables with many equal keys (few weights and averages, zero and
// negative keys among them): the leading places are exactly the first
// places the exchanging steps leave, ties in their order, for every number
// of places from none to more than the table holds.
TEST(LeadingStandings, AreTheFirstPlacesOfTheExchangingStepsOrder) {
  std::mt19937 random(11);
  for (const int size : {0, 1, 2, 3, 5, 17, 100, 1000, 4099}) {
    for (const int values : {1, 2, 5, 40, 1000}) {
      for (const int weights : {1, 3, 6}) {
        StandingsTable table;
        for (int i = 0; i < size; ++i) {
          // Averages move in steps of 1.25. With one possible value they are all 0, so every entry
          // ties and only the tie order is tested.
          const double average = 12.5 * double(random() % unsigned(values)) / 10.0;
          // The lowest weight is -1. With one possible weight all entries get it, so no key is
          // positive and the best places go to those nearest zero.
          table.push_back({i, int16_t(int(random() % unsigned(weights)) - 1), average});
        }
        StandingsTable sorted = table;
        ExchangingSort(sorted, size - 1);
        // For an empty table, size - 1 asks for -1 places, which must behave like asking for none.
        for (const int places : {0, 1, 2, 12, 100, size / 2, size - 1, size, size + 5}) {
          ExpectLeadingPlaces(LeadingOf(table, places), sorted, places,
                              std::to_string(size) + " entries, " + std::to_string(values) +
                                  " averages, " + std::to_string(weights) + " weights, " +
                                  std::to_string(places) + " places");
        }
      }
    }
  }
}

// A large table in which each key is shared by thousands of entries, so that
// the entries tying with the last place far outnumber the places.
TEST(LeadingStandings, LargeTableWithThousandsOfTiesAtTheLastPlace) {
  constexpr int kSize = 300000;
  std::mt19937 random(5);
  StandingsTable table;
  for (int i = 0; i < kSize; ++i)
    table.push_back({i, int16_t(int(random() % 4) - 1), 20.0 * double(random() % 6)});
  StandingsTable sorted = table;
  // The reference here is SortStandings itself, which the tests above hold to the exchanging
  // steps.
  SortStandings(sorted, kSize - 1);
  // The best key, 2 * 100, comes from one of 24 weight and average pairs, so about 12,500 entries
  // share it. The first three place counts end inside that tie, while 20,000 ends inside the next
  // one.
  for (const int places : {1, 12, 1024, 20000})
    ExpectLeadingPlaces(LeadingOf(table, places), sorted, places, std::to_string(places) + " places");
}

TEST(SortStandings, ExchangesAllThreeFields) {
  // The keys are 10 and 270, so the two entries must change places as a whole, record number
  // included.
  StandingsTable table = {{0, 1, 10.0}, {1, 3, 90.0}};
  SortStandings(table, 1);
  EXPECT_EQ(table[0].RecordNumber, 1);
  EXPECT_EQ(table[0].Average, 90.0);
  EXPECT_EQ(table[0].Weight, 3);
  EXPECT_EQ(table[1].RecordNumber, 0);
  EXPECT_EQ(table[1].Average, 10.0);
  EXPECT_EQ(table[1].Weight, 1);
}

std::string Numbered(int i) {
  char name[8];
  std::snprintf(name, sizeof name, "P%02d", i);
  return name;
}

// Players P01..Pn with keys rising in file order (net 1, average i / 2).
std::vector<PlayerSpec> RisingPlayers(int n) {
  std::vector<PlayerSpec> players;
  // Since the keys rise with the file, the ranking is the file reversed: of 13 players P13 comes
  // first and P01 last, which makes expected positions easy to work out.
  for (int i = 1; i <= n; ++i) players.push_back({Numbered(i), 1, 1, 2, 1, i * 0.5});
  return players;
}

// Overlays text on a line, with columns counted from 1 as on the screen. The text replaces as many
// characters as it has, so the line keeps its 80 columns and calls can be nested to place several
// fields.
std::string At(int column, std::string_view text, std::string line = std::string(80, ' ')) {
  line.replace(size_t(column - 1), text.size(), text);
  return line;
}
std::string Trimmed(std::string line) {
  // For a line of blanks the search returns npos, and adding 1 wraps it to 0, so the whole line is
  // erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}
std::string Repeat(uint8_t ch, int n) { return std::string(size_t(n), char(ch)); }

class ScoreCard : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDoorLocal();
    DoorSession.StatusLineOn = false;
    GameDate.Month = 12;
    GameDate.MonthName = "December";
    // The champions file starts from a freshly initialised record, which the card shows as
    // "Nobody" with 00.00%. Tests that need other names overwrite the file.
    ChampionsRecord initial;
    InitChampionsRecord(initial);
    WriteChampionsFile(initial);
  }
  ScratchDir dir;
};

TEST_F(ScoreCard, EmptyFileShowsTheFrameTheHighScoresAndThePrompt) {
  WritePlayerFile({});
  // The key is queued before the call because the card waits for one at its end. Finding the queue
  // empty afterwards proves that it was read.
  KeyboardTestType("x");
  ShowScoreCard();
  EXPECT_FALSE(KeyboardKeyPressed());
  // Entries 6 to 17 are the twelve player rows, blank here because the file has no players.
  const std::string rows[24] = {
      Trimmed(At(30, "* December Score Card *")),
      "      " + Repeat(0xB1, 1) + Repeat(0xC4, 65) + Repeat(0xB1, 1),
      Trimmed(At(9, "Player's              Last   Days  Questions Questions  Monthly")),
      Trimmed(At(11, "Name               Played Played   Right     Wrong    Average")),
      "       " + Repeat(0xB0, 1) + Repeat(0xDF, 63) + Repeat(0xB0, 1),
      "", "", "", "", "", "", "", "", "", "", "", "",
      "       " + Repeat(0xB0, 1) + Repeat(0xDC, 63) + Repeat(0xB0, 1),
      Trimmed(At(18, "Last Month's High Score Was Nobody With 00.00%")),
      "        " + Repeat(0xDE, 1) + Repeat(0xC4, 61) + Repeat(0xDD, 1),
      Trimmed(At(21, "Record High Score Was Nobody With 00.00%")),
      "      " + Repeat(0xB1, 1) + Repeat(0xC4, 65) + Repeat(0xB1, 1),
      Trimmed(At(32, "* Press Any Key *")),
      "",
  };
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(LocalRow(row), rows[row - 1]) << "row " << row;
  // The points are the starts of differently coloured parts. In row 19 the lead text of 28
  // characters starts at 18, so the name starts at 46, " With " at 52 and the score at 58.
  const struct {
    int column, row, foreground;
  } colours[] = {{30, 1, 12}, {32, 1, 14}, {41, 1, 15}, {52, 1, 12}, {7, 2, 7},
                 {9, 3, 15},  {8, 5, 7},   {18, 19, 15}, {46, 19, 12}, {52, 19, 15},
                 {58, 19, 14}, {43, 21, 12}, {32, 23, 15}, {34, 23, 14}, {48, 23, 15}};
  for (const auto& c : colours)
    EXPECT_EQ(LocalForeground(c.column, c.row), c.foreground) << c.column << "," << c.row;
}

TEST_F(ScoreCard, PlayerRowRightAlignsItsColumns) {
  // Most fields keep their right edge whatever their width: the day last played ends in column 34,
  // days played in 40, right answers in 49 and the average in 71. Wrong answers differ: 7 and 12
  // both start in column 58, and 100 starts in 57.
  const struct {
    PlayerSpec player;
    std::string row;
  } cases[] = {
      {{"JOHN DOE", 2, 12, 150, 7, 75.0},
       At(66, "75.00%", At(58, "7", At(47, "150", At(39, "12", At(32, "2nd", At(9, "JOHN DOE"))))))},
      {{"ANN", 23, 9, 42, 100, 100.0},
       At(65, "100.00%", At(57, "100", At(48, "42", At(40, "9", At(31, "23rd", At(9, "ANN"))))))},
      {{"CY", 11, 10, 5, 12, 5.0},
       At(66, "05.00%", At(58, "12", At(49, "5", At(39, "10", At(31, "11th", At(9, "CY"))))))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.player.name);
    // The file is rewritten for each case, so the single player is always on row 6 and row 7 must
    // be empty.
    WritePlayerFile({c.player});
    KeyboardTestType(" ");
    ShowScoreCard();
    EXPECT_EQ(LocalRow(6), Trimmed(c.row));
    EXPECT_EQ(LocalRow(7), "");
    EXPECT_EQ(LocalForeground(9, 6), 14);
    EXPECT_EQ(LocalForeground(33, 6), 15);  // last played
    EXPECT_EQ(LocalForeground(40, 6), 15);  // days played
    EXPECT_EQ(LocalForeground(49, 6), 14);  // right
    EXPECT_EQ(LocalForeground(58, 6), 14);  // wrong
    EXPECT_EQ(LocalForeground(70, 6), 14);  // average
  }
}

TEST_F(ScoreCard, TitleColumnDependsOnTheMonth) {
  const char* names[12] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
  // The columns are listed rather than calculated because centring does not give all of them: "*
  // May Score Card *" is 18 wide and would start in 32, but is expected in 33.
  const int columns[12] = {30, 30, 31, 31, 33, 32, 32, 31, 29, 30, 30, 30};
  WritePlayerFile({});
  for (int month = 1; month <= 12; ++month) {
    GameDate.Month = int16_t(month);
    GameDate.MonthName = names[month - 1];
    KeyboardTestType(" ");
    ShowScoreCard();
    EXPECT_EQ(LocalFind(1, std::string("* ") + names[month - 1] + " Score Card *"), columns[month - 1])
        << names[month - 1];
  }
}

TEST_F(ScoreCard, HighScoreLinesAreCentredOnTheirTexts) {
  // The start column is half the free width, rounded down, plus 1: the line for Nobody is 46 wide,
  // so (80 - 46) / 2 + 1 = 18. Name and score together are placed for lengths of 1 to 32, but not
  // for 33 or 0.
  const struct {
    std::string name, score;
    int lastMonthColumn, recordColumn;  // 0: the cursor is not moved
  } cases[] = {
      {"A", "", 23, 26},
      {"AB", "", 23, 26},
      {"Nobody", "00.00%", 18, 21},
      {std::string(25, 'N'), "75.00%", 8, 11},
      {std::string(26, 'N'), "75.00%", 8, 11},
      {std::string(27, 'N'), "75.00%", 0, 0},
      {"", "", 0, 0},
  };
  WritePlayerFile({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + c.score);
    ChampionsRecord champions;
    InitChampionsRecord(champions);
    // The same name and score go into both pairs, so one card checks both lines; only their lead
    // texts differ in length, 28 against 22.
    SetLastMonthName(champions, c.name);
    SetLastMonthScoreText(champions, c.score);
    SetRecordName(champions, c.name);
    SetRecordScoreText(champions, c.score);
    WriteChampionsFile(champions);
    KeyboardTestType(" ");
    ShowScoreCard();
    EXPECT_EQ(LocalFind(19, "Last Month's High Score Was " + c.name + " With " + c.score),
              c.lastMonthColumn);
    EXPECT_EQ(LocalFind(21, "Record High Score Was " + c.name + " With " + c.score),
              c.recordColumn);
  }
}

TEST_F(ScoreCard, ThirteenthPlayerWaitsForMoreAndNLeavesAtOnce) {
  WritePlayerFile(RisingPlayers(13));
  // Twelve players fit on a page, so the thirteenth brings up the question. N ends the card there,
  // with no further key to press, and leaves the first page on the screen.
  KeyboardTestType("N");
  ShowScoreCard();
  EXPECT_FALSE(KeyboardKeyPressed());
  for (int row = 6; row <= 17; ++row)  // best first: P13 down to P02
    EXPECT_EQ(LocalFind(row, Numbered(19 - row)), 9) << row;
  EXPECT_EQ(Trimmed(LocalRowFull(23)), Trimmed(At(35, "More [Y/N] ?")));
  EXPECT_EQ(LocalForeground(35, 23), 15);
  EXPECT_EQ(LocalForeground(40, 23), 14);
  EXPECT_EQ(LocalForeground(41, 23), 15);
}

TEST_F(ScoreCard, YesClearsThePageAndShowsTheRest) {
  WritePlayerFile(RisingPlayers(13));
  // Y turns the page and the final "z" answers the closing prompt, so all four keys must be used
  // up.
  KeyboardTestType("q7Yz");  // keys other than Y and N are ignored
  ShowScoreCard();
  EXPECT_FALSE(KeyboardKeyPressed());
  EXPECT_EQ(LocalFind(6, "P01"), 9);
  for (int row = 7; row <= 17; ++row) EXPECT_EQ(LocalRow(row), "") << row;
  EXPECT_EQ(LocalRow(23), Trimmed(At(32, "* Press Any Key *")));
  EXPECT_EQ(LocalRow(1), Trimmed(At(30, "* December Score Card *")));
}

TEST_F(ScoreCard, KeepsPausingEveryElevenPlayersPastTheHundredFortyFourth) {
  // Pauses before positions 12, 23, ..., 144 and 155: fourteen in all.
  WritePlayerFile(RisingPlayers(157));
  // The first page holds positions 0 to 11 and each later page eleven more, so the last pause
  // comes before 12 + 13 * 11 = 155. The added space answers the closing prompt.
  KeyboardTestType(std::string(14, 'y') + " ");
  ShowScoreCard();
  EXPECT_FALSE(KeyboardKeyPressed());
  EXPECT_EQ(LocalFind(6, "P02"), 9);  // position 155
  EXPECT_EQ(LocalFind(7, "P01"), 9);
  EXPECT_EQ(LocalRow(8), "");
  EXPECT_EQ(LocalRow(18), "       " + Repeat(0xB0, 1) + Repeat(0xDC, 63) + Repeat(0xB0, 1));
}

TEST_F(ScoreCard, RanksByKeyWithZeroWeightCountingAsOne) {
  // File order: net 0 at 50% (key 50), net -1 at 45% (key -45), net 1 at 60% (key 60).
  WritePlayerFile({{"EVEN", 1, 1, 5, 5, 50.0}, {"DOWN", 1, 1, 4, 5, 45.0}, {"UP", 1, 1, 3, 2, 60.0}});
  StandingsTable card = BuildStandings(true);
  EXPECT_EQ(Order(card), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(card[1].Weight, 1);
  StandingsTable rollover = BuildStandings(false);
  EXPECT_EQ(Order(rollover), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(rollover[1].Weight, 0);
  KeyboardTestType(" ");
  ShowScoreCard();
  EXPECT_EQ(LocalFind(6, "UP"), 9);
  EXPECT_EQ(LocalFind(7, "EVEN"), 9);
  EXPECT_EQ(LocalFind(8, "DOWN"), 9);
}

// 40,000 players, more than 16-bit record numbers count: the twelve best
// stand past record 32,767 in a scrambled order, every other player ranks
// below them. The card's first page and the bulletins list exactly those.
TEST_F(ScoreCard, FortyThousandPlayersRankTheirTrueTopTwelve) {
  constexpr int kPlayers = 40000, kFirstTop = 32767, kTopSpacing = 657;
  // 5 and 12 have no common factor, so k from 0 to 11 gives each rank once: 0, 5, 10, 3, 8 and so
  // on. The last top player is record 32767 + 11 * 657 = 39994, still inside the file.
  auto topRank = [](int k) { return (k * 5) % 12; };  // 0 is the best
  WriteManyPlayers(kPlayers, [&](int i) {
    char name[22];
    const int offset = i - kFirstTop;
    if (offset >= 0 && offset % kTopSpacing == 0 && offset / kTopSpacing < 12) {
      const int rank = topRank(offset / kTopSpacing);
      std::snprintf(name, sizeof name, "TOP %02d", rank + 1);
      return PlayerSpec{name, 3, 2, 2, 1, 99.0 - rank};
    }
    std::snprintf(name, sizeof name, "PLAYER %05d", i);
    // The other averages stop at 79.99 while the lowest top player has 88. All have a weight of 1,
    // so the average alone decides.
    return PlayerSpec{name, 3, 2, 2, 1, double(i % 8000) / 100.0};
  });
  std::vector<std::string> expected;
  for (int rank = 1; rank <= 12; ++rank) {
    char name[22];
    std::snprintf(name, sizeof name, "TOP %02d", rank);
    expected.push_back(name);
  }

  const StandingsTable table = BuildStandings(true);
  ASSERT_EQ(table.size(), size_t(kPlayers));
  for (int p = 0; p < 12; ++p) {
    const int k = (table[size_t(p)].RecordNumber - kFirstTop) / kTopSpacing;
    // The division rounds down, so a record between two top players would also give a valid k;
    // multiplying back exposes it.
    EXPECT_EQ(table[size_t(p)].RecordNumber, kFirstTop + k * kTopSpacing) << "position " << p;
    EXPECT_EQ(topRank(k), p) << "position " << p;
  }

  KeyboardTestType("N");
  ShowScoreCard();
  for (int row = 6; row <= 17; ++row)
    EXPECT_EQ(LocalRow(row).substr(8, 6), expected[size_t(row - 6)]) << "row " << row;

  GameSettings.AnsiBulletinPath = "NONE";
  GameSettings.AsciiBulletinPath = "SCORES.ASC";
  WriteBulletins();
  const std::string bulletin = ReadFile("SCORES.ASC");
  // Each search starts where the previous name was found, so the names must appear in ranked order
  // and not merely somewhere in the bulletin.
  size_t at = 0;
  for (const auto& name : expected) {
    const size_t found = bulletin.find("        " + name + " ", at);
    EXPECT_NE(found, std::string::npos) << name << " in its place";
    if (found != std::string::npos) at = found;
  }
}

// 1,100 players over 12 keys: the card ranks its first 1,024 places when it
// opens, and a caller paging past them sees the places that follow in the
// order of the whole ranking; the bulletins list its first twelve.
TEST_F(ScoreCard, PagesPastTheFirstRankedPlacesFollowTheWholeRanking) {
  constexpr int kPlayers = 1100;
  WriteManyPlayers(kPlayers, [](int i) {
    char name[22];
    std::snprintf(name, sizeof name, "PLAYER %04d", i);
    // Weights run from 1 to 3 and averages from 0 to 75 in steps of 25, so large groups tie and a
    // wrong tie order past the first ranked places would show up as wrong names.
    return PlayerSpec{name, 1, 1, int16_t(2 + i * 7 % 3), 1, double(i * 5 % 4) * 25.0};
  });
  const StandingsTable whole = BuildStandings(true);
  ASSERT_EQ(whole.size(), size_t(kPlayers));
  // Players are written in record order with their number in the name, so a record number from the
  // full ranking is enough to rebuild the name expected on screen.
  auto nameAt = [&](size_t place) {
    char name[22];
    std::snprintf(name, sizeof name, "PLAYER %04d", whole[place].RecordNumber);
    return std::string(name);
  };
  // Pauses before places 12, 23, ..., 1024: after the 93rd "y" the page
  // shows places 1024 to 1034, and "N" leaves it on the screen.
  KeyboardTestType(std::string(93, 'y') + "N");
  ShowScoreCard();
  EXPECT_FALSE(KeyboardKeyPressed());
  for (int row = 6; row <= 16; ++row)
    EXPECT_EQ(LocalRow(row).substr(8, 11), nameAt(size_t(1024 + row - 6))) << "row " << row;

  // The 99th "y" comes at the pause before place 12 + 98 * 11 = 1090. The ten players left fill
  // rows 6 to 15, and the space answers the closing prompt.
  KeyboardTestType(std::string(99, 'y') + " ");
  ShowScoreCard();
  EXPECT_FALSE(KeyboardKeyPressed());
  for (int row = 6; row <= 15; ++row)
    EXPECT_EQ(LocalRow(row).substr(8, 11), nameAt(size_t(1090 + row - 6))) << "row " << row;
  EXPECT_EQ(LocalRow(16), "");

  GameSettings.AnsiBulletinPath = "NONE";
  GameSettings.AsciiBulletinPath = "SCORES.ASC";
  WriteBulletins();
  const std::string bulletin = ReadFile("SCORES.ASC");
  size_t at = 0;
  for (size_t place = 0; place < 12; ++place) {
    const size_t found = bulletin.find("        " + nameAt(place) + " ", at);
    ASSERT_NE(found, std::string::npos) << nameAt(place) << " in place " << place;
    at = found;
  }
  // The thirteenth place must not be listed, which fixes the length of the bulletin's list as well
  // as its order.
  EXPECT_EQ(bulletin.find("        " + nameAt(12) + " "), std::string::npos);
}

// The leading places of the open player file are those of its whole ranking,
// with the weight of 0 counting as 1 or not.
TEST_F(ScoreCard, LeadingStandingsOfTheFileAreTheFirstPlacesOfItsRanking) {
  WriteManyPlayers(700, [](int i) {
    // Weights range from -2 to 3 and include 0, so the two settings of zeroWeightIsOne give
    // different keys.
    return PlayerSpec{"P", 1, 1, int16_t(i * 3 % 4), int16_t(i % 3), double(i % 5) * 20.0};
  });
  for (const bool zeroWeightIsOne : {true, false}) {
    RecordFile file;
    RecordFileOpenForReading(file, kPlayerFileName, kPlayerRecordSize);
    // The full and the leading standings are both built from the one open file, repeatedly, so
    // neither may depend on where the other stopped reading.
    const StandingsTable whole = BuildStandings(file, zeroWeightIsOne);
    for (const int places : {2, 12, 699, 700, 1024})
      ExpectLeadingPlaces(BuildLeadingStandings(file, zeroWeightIsOne, places), whole, places,
                          std::to_string(places) + " places");
  }
}

// 18,000 players of whom 17,500 share the best key: more tie with the last
// place than the leading places keep, and the places come from the whole
// ranking.
TEST_F(ScoreCard, LeadingStandingsWithMoreTiesThanTheyKeepComeFromTheWholeRanking) {
  WriteManyPlayers(18000, [](int i) {
    // One player in 36 is lower, 500 in all. Their keys reach at most 2 * 80 = 160 against 3 * 90
    // = 270, so all places asked for lie within the tie, and its order depends on how the sort
    // moves these few.
    const bool lower = i % 36 == 7;
    return PlayerSpec{"P", 1, 1, int16_t(lower ? 3 : 4), 1, lower ? double(i % 5) * 20.0 : 90.0};
  });
  RecordFile file;
  RecordFileOpenForReading(file, kPlayerFileName, kPlayerRecordSize);
  const StandingsTable whole = BuildStandings(file, true);
  for (const int places : {12, 1024})
    ExpectLeadingPlaces(BuildLeadingStandings(file, true, places), whole, places,
                        std::to_string(places) + " places");
}

}  // namespace
