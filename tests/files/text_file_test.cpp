/*
 * Tests text files as lists of lines: splitting text at the different line ends, fetching a line
 * by its number, and reading and writing whole files. Reading cuts each line to 255 characters and
 * reports a missing file by its result, while a failed write ends the program. The file tests work
 * in a scratch directory on a freshly reset PC.
 */
#include "files/text_file.h"

#include <gtest/gtest.h>

#include "tests/doubles/pc_testing.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {
using Lines = std::vector<std::string>;

// The list starts with an entry that must vanish, so each case also shows that the old lines are
// dropped.
Lines Split(std::string_view text) {
  Lines lines{"left over"};
  SplitTextLines(text, lines);
  return lines;
}

TEST(TextLines, SplitAtEveryKindOfLineEnd) {
  const struct {
    // A std::string, because one case holds a zero byte that would end a C string early.
    std::string text;
    Lines lines;
  } cases[] = {
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\r\ntwo\nthree", {"one", "two", "three"}},
      {"one\rtwo\r\n", {"one", "two"}},            // a bare CR ends a line
      {"one\r\r\ntwo", {"one", "", "two"}},        // CR, then CR LF: an empty line
      {"one\n\r\ntwo", {"one", "", "two"}},
      {"\r\n\r\n", {"", ""}},
      {"", {}},
      {"last", {"last"}},
      {"one\r\n\x1A", {"one"}},                    // Ctrl-Z ends a DOS text file
      {"one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
      {std::string("a\0b\tc\r\n", 7), {std::string("a\0b\tc", 5)}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.text), c.lines) << c.text;
}

TEST(TextLines, CutsLongLinesTo255Characters) {
  std::string longLine(300, 'x');
  // The 45 characters past the limit are dropped and do not become a line of their own; the last
  // line loses just its "z".
  Lines lines = Split(longLine + "\r\nnext\n" + std::string(255, 'y') + "z");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(255, 'x'));
  EXPECT_EQ(lines[1], "next");
  EXPECT_EQ(lines[2], std::string(255, 'y'));
}

TEST(TextLines, LineNumbersCountFromOneAndAreEmptyOutside) {
  Lines lines = {"first", "second"};
  EXPECT_EQ(TextLine(lines, 1), "first");
  EXPECT_EQ(TextLine(lines, 2), "second");
  EXPECT_EQ(TextLine(lines, 3), "");
  EXPECT_EQ(TextLine(lines, 0), "");
}

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { PcTestReset(); }
  ScratchDir scratch;
};

TEST_F(TextFileTest, ReadsTheLinesOfAFileFoundByItsDosName) {
  WriteFile("quizalma.hlp", "Help\r\n" + std::string(5000, 'h') + "\nend");
  Lines lines;
  ASSERT_TRUE(ReadTextLines("QUIZALMA.HLP", lines));
  EXPECT_EQ(lines, (Lines{"Help", std::string(255, 'h'), "end"}));
}

TEST_F(TextFileTest, ReportsAMissingFileAsNotOpened) {
  Lines lines{"stale"};
  EXPECT_FALSE(ReadTextLines("QUIZALMA.HLP", lines));
  // A failed read empties the list too, so no stale lines are shown.
  EXPECT_TRUE(lines.empty());
}

TEST_F(TextFileTest, WritesCrLfLinesReplacingTheFile) {
  // The old text is longer than the new one, so a file overwritten without being cut would keep
  // its tail.
  WriteFile("BULLETIN.TXT", "a much longer old bulletin\r\nwith two lines\r\n");
  WriteTextFileCrLf("BULLETIN.TXT", {"Scores", "", "1. ME"});
  EXPECT_EQ(ReadFile("BULLETIN.TXT"), "Scores\r\n\r\n1. ME\r\n");
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"BULLETIN.TXT"});
  Lines back;
  ASSERT_TRUE(ReadTextLines("BULLETIN.TXT", back));
  EXPECT_EQ(back, (Lines{"Scores", "", "1. ME"}));
}

TEST_F(TextFileTest, WritingIntoAMissingDirectoryIsFatal) {
  EXPECT_EQ(ProgramEndCode([] { WriteTextFileCrLf("NODIR\\BULLETIN.TXT", {"x"}); }), 3);
}
}  // namespace
