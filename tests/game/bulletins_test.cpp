#include "game/bulletins.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data_files.h"
#include "game/state.h"
#include "pc/program.h"
#include "tests/doubles/program_end.h"
#include "tests/game/player_files.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::string E = "\x1b";

std::string Sp(int n) { return std::string(size_t(n), ' '); }
// The characters are passed as bytes because the frame uses values above 0x7F, which do not fit a
// signed char.
std::string Repeat(uint8_t ch, int n) { return std::string(size_t(n), char(ch)); }

// Overwrites the four texts a bulletin shows in a freshly initialised record and stores it, so it
// must be called before WriteBulletins.
void WriteHighScores(const std::string& lastName, const std::string& lastText,
                        const std::string& recordName, const std::string& recordText) {
  ChampionsRecord c;
  InitChampionsRecord(c);
  SetLastMonthName(c, lastName);
  SetLastMonthScoreText(c, lastText);
  SetRecordName(c, recordName);
  SetRecordScoreText(c, recordText);
  WriteChampionsFile(c);
}

// Splits at CR LF. Since start moves behind each line end, it equals the text's size only if
// nothing follows the last one: "a", CR LF, "b", CR LF gives 3 and then 6. A tail without a line
// end is not returned but fails the check.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

// The frame of both bulletins around the twelve player lines.
std::vector<std::string> Bulletin(bool ansi, const std::vector<std::string>& players,
                                  const std::string& lastMonthLine, const std::string& recordLine) {
  // Both are empty in the plain version, so the frame lines below serve either one.
  const std::string reset = ansi ? E + "[0m" : "", bold = ansi ? E + "[0;1m" : "";
  const std::string top = reset + Sp(6) + Repeat(0xB1, 1) + Repeat(0xC4, 65) + Repeat(0xB1, 1);
  std::vector<std::string> lines;
  lines.push_back(ansi ? E + "[40m" + E + "[2J" + E + "[1;1H" + E + "[1;37;40m" + Sp(28) + E +
                             "[31m* " + E + "[1;33;40mDecember" + E + "[1;37;40m Score Card" +
                             E + "[31m *"
                       : Sp(28) + "* December Score Card *");
  lines.push_back(top);
  lines.push_back(bold + "        Player's              Last   Days  Questions Questions  Monthly");
  lines.push_back(bold + "          Name               Played Played   Right     Wrong    Average");
  lines.push_back(reset + Sp(7) + Repeat(0xB0, 1) + Repeat(0xDF, 63) + Repeat(0xB0, 1));
  // Missing players become empty lines, so the lines below stay in place: the last month's line
  // has index 5 + 12 + 1 = 18 and the record line index 20.
  for (size_t i = 0; i < 12; ++i) lines.push_back(i < players.size() ? players[i] : "");
  lines.push_back(reset + Sp(7) + Repeat(0xB0, 1) + Repeat(0xDC, 63) + Repeat(0xB0, 1));
  lines.push_back(lastMonthLine);
  lines.push_back(reset + Sp(8) + Repeat(0xDE, 1) + Repeat(0xC4, 61) + Repeat(0xDD, 1));
  lines.push_back(recordLine);
  lines.push_back(top);
  return lines;
}

class Bulletins : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDoorLocal();
    // Month and name are set as a pair: the title shows the name, while its indent is expected by
    // month.
    GameDate.Month = 12;
    GameDate.MonthName = "December";
    GameSettings.AnsiBulletinPath = "SCORES.ANS";
    GameSettings.AsciiBulletinPath = "SCORES.ASC";
    WriteHighScores("Nobody", "00.00%", "Nobody", "00.00%");
  }
  // Being a member, it is constructed before SetUp runs, so the champions file written there
  // already lies in this directory.
  ScratchDir dir;
};

TEST_F(Bulletins, NoPlayersGiveTheFrameAndTwelveEmptyLines) {
  WritePlayerFile({});
  WriteBulletins();
  EXPECT_EQ(ReadFile("SCORES.ASC"),
            CrLfLines(Bulletin(false, {}, Sp(17) + "Last Month's High Score Was Nobody With 00.00%",
                            Sp(19) + "Record High Score Was Nobody With 00.00%")));
  EXPECT_EQ(ReadFile("SCORES.ANS"),
            CrLfLines(Bulletin(true, {},
                            Sp(17) + E + "[0;1mLast Month's High Score Was " + E + "[31mNobody" +
                                E + "[0;1m With " + E + "[1;33;40m00.00%",
                            Sp(19) + E + "[0;1mRecord High Score Was " + E + "[31mNobody" + E +
                                "[0;1m With " + E + "[1;33;40m00.00%")));
}

TEST_F(Bulletins, FivePlayersAreRankedAndRightAligned) {
  // The fields are name, last day played, days played, right, wrong and average. The ranking key
  // is right minus wrong, times the average; a difference of 0 counts as 1, or the player with 3
  // right and 3 wrong would have key 0 instead of 50. The file order differs from the ranking on
  // purpose.
  WritePlayerFile({
      {"JOHN DOE", 7, 3, 45, 5, 90.0},                // 40 x 90 = 3600
      {"ANN", 12, 10, 100, 0, 100.0},                 // 10000
      {"BOB", 31, 31, 9, 120, 5.0},                   // -555
      {"CHRISTOPHER WORTHINGT", 1, 1, 3, 3, 50.0},    // weight 1: 50
      {"DEE", 22, 5, 10, 99, 10.0},                   // -890
  });
  WriteHighScores("SUE", "75.00%", "MAX POWER", "100.00%");
  WriteBulletins();
  const std::vector<std::string> plain = {
      "        ANN                   12th    10      100        0      100.00%",
      "        JOHN DOE               7th     3       45        5       90.00%",
      "        CHRISTOPHER WORTHINGT  1st     1        3        3       50.00%",
      "        BOB                   31st    31        9      120       05.00%",
      "        DEE                   22nd     5       10       99       10.00%",
  };
  EXPECT_EQ(ReadFile("SCORES.ASC"),
            CrLfLines(Bulletin(false, plain, Sp(18) + "Last Month's High Score Was SUE With 75.00%",
                            Sp(17) + "Record High Score Was MAX POWER With 100.00%")));
  // The columns end under their headings: 34, 40, 49, 58 and 71.
  for (const auto& line : plain) {
    // An index is one less than the column, so 33 is column 34, the last letter of "12th" and of
    // "7th" alike.
    EXPECT_NE(line[33], ' ');
    EXPECT_EQ(line[34], ' ');
    EXPECT_NE(line[39], ' ');
    EXPECT_NE(line[48], ' ');
    EXPECT_NE(line[57], ' ');
    EXPECT_EQ(line.size(), 71u);
  }
  // The colour changes directly before the day, the right answers and the name's indent. The
  // blanks that align a number come before the sequence, so its length does not shift the visible
  // columns.
  const std::string y = E + "[1;33;40m", b = E + "[0;1m";
  const std::vector<std::string> ansi = {
      y + "        ANN                   " + b + "12th    10      " + y + "100        0      100.00%",
      y + "        JOHN DOE               " + b + "7th     3       " + y + "45        5       90.00%",
      y + "        CHRISTOPHER WORTHINGT  " + b + "1st     1        " + y + "3        3       50.00%",
      y + "        BOB                   " + b + "31st    31        " + y + "9      120       05.00%",
      y + "        DEE                   " + b + "22nd     5       " + y + "10       99       10.00%",
  };
  EXPECT_EQ(ReadFile("SCORES.ANS"),
            CrLfLines(Bulletin(true, ansi,
                            Sp(18) + b + "Last Month's High Score Was " + E + "[31mSUE" + b +
                                " With " + y + "75.00%",
                            Sp(17) + b + "Record High Score Was " + E + "[31mMAX POWER" + b +
                                " With " + y + "100.00%")));
}

TEST_F(Bulletins, HighScoreLinesAreCentredOnTheirTexts) {
  // With L as the length of name and score together, the expected indents fit 40 - (L + 35) / 2
  // for last month and 40 - (L + 30) / 2 for the record, in whole numbers and never below 0. For
  // "SUE" and "75.00%" L is 9, giving 40 - 22 = 18 and 40 - 19 = 21.
  const struct {
    std::string name, score;
    int lastMonthSpaces, recordSpaces;
  } cases[] = {
      {"", "", 23, 25},
      {"A", "", 22, 25},
      {"SUE", "75.00%", 18, 21},
      {std::string(39, 'N'), "75.00%", 0, 3},  // L = 45: 40 - 40 and 40 - 37
      {std::string(60, 'N'), "75.00%", 0, 0},  // below 0: no spaces either
  };
  WritePlayerFile({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size() + c.score.size());
    WriteHighScores(c.name, c.score, c.name, c.score);
    WriteBulletins();
    std::vector<std::string> plain = Lines(ReadFile("SCORES.ASC"));
    // The size is asserted, not just expected, because the lines below are indexed without a
    // check.
    ASSERT_EQ(plain.size(), 22u);
    EXPECT_EQ(plain[18], Sp(c.lastMonthSpaces) + "Last Month's High Score Was " + c.name + " With " + c.score);
    EXPECT_EQ(plain[20], Sp(c.recordSpaces) + "Record High Score Was " + c.name + " With " + c.score);
    std::vector<std::string> ansi = Lines(ReadFile("SCORES.ANS"));
    ASSERT_EQ(ansi.size(), 22u);
    // The sequence E + "[0;1m" is 6 characters long, so this compares the indent and the first
    // colour change only.
    EXPECT_EQ(ansi[18].substr(0, size_t(c.lastMonthSpaces) + 6), Sp(c.lastMonthSpaces) + E + "[0;1m");
    EXPECT_EQ(ansi[20].substr(0, size_t(c.recordSpaces) + 6), Sp(c.recordSpaces) + E + "[0;1m");
  }
}

TEST_F(Bulletins, TitlePadDependsOnTheMonth) {
  const char* names[12] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
  // The pads are a table, not a centring rule: "* January Score Card *" has 22 characters and
  // would be centred in 80 columns by 29 blanks, yet it has 28. A formula from the name's length
  // would break some of the months.
  const int pads[12] = {28, 28, 29, 29, 31, 30, 30, 29, 27, 28, 28, 28};
  WritePlayerFile({});
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(names[month - 1]);
    GameDate.Month = int16_t(month);
    GameDate.MonthName = names[month - 1];
    WriteBulletins();
    const std::string name = names[month - 1];
    EXPECT_EQ(Lines(ReadFile("SCORES.ASC"))[0], Sp(pads[month - 1]) + "* " + name + " Score Card *");
    EXPECT_EQ(Lines(ReadFile("SCORES.ANS"))[0],
              E + "[40m" + E + "[2J" + E + "[1;1H" + E + "[1;37;40m" + Sp(pads[month - 1]) + E +
                  "[31m* " + E + "[1;33;40m" + name + E + "[1;37;40m Score Card" + E + "[31m *");
  }
}

TEST_F(Bulletins, ThirtyPlayersListTheTwelveBest) {
  std::vector<PlayerSpec> players;
  for (int i = 0; i < 30; ++i) {
    // 7 and 30 have no common factor, so each key from 1 to 30 comes up once: i = 0 gives 1, i = 1
    // gives 8 and i = 5 gives 6.
    int rank = (i * 7) % 30 + 1;  // a scrambled file order of the keys 1-30
    char name[8];
    std::snprintf(name, sizeof name, "R%02d", rank);
    // With 2 right and 1 wrong the difference is 1, so the ranking key is simply the average,
    // which is the rank.
    players.push_back({name, 5, 1, 2, 1, double(rank)});
  }
  WritePlayerFile(players);
  WriteBulletins();
  for (const char* path : {"SCORES.ASC", "SCORES.ANS"}) {
    SCOPED_TRACE(path);
    std::vector<std::string> lines = Lines(ReadFile(path));
    ASSERT_EQ(lines.size(), 22u);
    for (int line = 6; line <= 17; ++line) {
      char name[8];
      std::snprintf(name, sizeof name, "R%02d", 36 - line);  // R30 down to R19
      EXPECT_NE(lines[size_t(line - 1)].find(Sp(8) + name + Sp(19)), std::string::npos) << line;
    }
  }
}

TEST(BulletinPath, NotInUseOnlyForTheExactMarkers) {
  // Only the empty text, one blank and three spellings of NONE switch a bulletin off. Another
  // mixture of case, a second blank or a trailing one makes the text a path like any other.
  const struct {
    const char* path;
    bool inUse;
  } cases[] = {{"", false},      {" ", false},   {"NONE", false}, {"none", false},
               {"None", false},  {"NoNe", true}, {"  ", true},    {"NONE ", true},
               {"C:\\BBS\\SCORES.ANS", true}};
  for (const auto& c : cases) EXPECT_EQ(BulletinPathInUse(c.path), c.inUse) << '"' << c.path << '"';
}

TEST_F(Bulletins, PathsNotInUseWriteNothing) {
  WritePlayerFile({});
  // These are there before the bulletins are written; a further name would be a bulletin created
  // under one of the marker texts.
  const std::vector<std::string> before = {"QUIZALMA.CMP", "QUIZALMA.DAT", "QUIZALMA.RLK"};
  for (const char* path : {"", " ", "NONE", "none", "None"}) {
    GameSettings.AnsiBulletinPath = path;
    GameSettings.AsciiBulletinPath = path;
    WriteBulletins();
    EXPECT_EQ(dir.Names(), before) << '"' << path << '"';
  }
}

TEST_F(Bulletins, EachPathIsUsedOnItsOwn) {
  WritePlayerFile({});
  std::filesystem::create_directory("bull");
  // An existing directory is found whatever the case, so "BULL/SCORE.ANS" lands in "bull", while a
  // new file keeps the spelling given. Both slashes separate directories.
  const struct {
    const char *ansi, *ascii;
    const char *ansiFile, *asciiFile;  // host files expected, or null
  } cases[] = {
      {"NoNe", "none", "NoNe", nullptr},
      {"NONE", "bull\\Score.asc", nullptr, "bull/Score.asc"},
      {"BULL/SCORE.ANS", "Bull\\Score.Txt", "bull/SCORE.ANS", "bull/Score.Txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ansi);
    // The bulletins of the previous round are removed first, because all files are counted at the
    // end of each round.
    std::filesystem::remove_all("bull");
    std::filesystem::create_directory("bull");
    std::remove("NoNe");
    GameSettings.AnsiBulletinPath = c.ansi;
    GameSettings.AsciiBulletinPath = c.ascii;
    WriteBulletins();
    if (c.ansiFile) {
      // E + "[40m" is 5 bytes long and opens only the ANSI version; the plain one begins with
      // December's 28 blanks.
      EXPECT_EQ(ReadFile(c.ansiFile).substr(0, 5), E + "[40m");
    }
    if (c.asciiFile) {
      EXPECT_EQ(ReadFile(c.asciiFile).substr(0, 28), Sp(28));
    }
    size_t files = 0;  // the data files, their lock file and the bulletins
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
      if (entry.is_regular_file()) ++files;
    // Each comparison adds 1 when that bulletin is expected, so a switched-off path must not have
    // produced a file.
    EXPECT_EQ(files, 3u + (c.ansiFile != nullptr) + (c.asciiFile != nullptr));
  }
}

TEST_F(Bulletins, ReplacesAnOlderLongerBulletin) {
  WritePlayerFile({});
  // The old file is longer than a bulletin, so any remainder would follow the last CR LF and fail
  // the check in Lines.
  WriteFile("SCORES.ASC", std::string(5000, 'x'));
  WriteBulletins();
  EXPECT_EQ(Lines(ReadFile("SCORES.ASC")).size(), 22u);
}

TEST_F(Bulletins, PathInAMissingDirectoryEndsTheProgramWithTheError) {
  WritePlayerFile({});
  GameSettings.AnsiBulletinPath = "NODIR\\SCORES.ANS";
  // Ending the program arrives here as an exception; -1 stays if WriteBulletins returns normally.
  int code = -1;
  try {
    WriteBulletins();
  } catch (const PcProgramEnded& ended) {
    code = ended.exitCode;
  }
  EXPECT_EQ(code, 3);
  // The ANSI bulletin comes first, so its failure ends the program before the plain one is
  // written.
  EXPECT_FALSE(HostFileExists("SCORES.ASC"));
}

}  // namespace
