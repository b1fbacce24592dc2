/*
 * Checks the fixed-size record functions against real files: a test writes a few bytes, calls an
 * operation and compares what is left on disk. Records are numbered from 0. A failing operation
 * ends the program instead of returning, so those cases run inside ProgramEndCode and compare the
 * exit code.
 */
#include "common/record_file.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/text_screen.h"
#include "tests/doubles/pc_testing.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {
class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override { PcTestReset(); }
  ScratchDir scratch;
};

// Points into s, so with a literal as argument the pointer is good only until the end of the
// statement that makes the temporary string.
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }
std::string Record(const uint8_t* r, size_t size) { return std::string(reinterpret_cast<const char*>(r), size); }

TEST_F(RecordFileTest, CountsWholeRecordsOnly) {
  // A cut record at the end does not count: 10 bytes hold 2 records of 4, and 50685 bytes, one
  // short of two records of 25343, hold 1.
  const struct {
    size_t fileSize, recordSize;
    int count;
  } cases[] = {{0, 4, 0}, {3, 4, 0}, {4, 4, 1}, {10, 4, 2}, {25343 * 2 - 1, 25343, 1}};
  for (const auto& c : cases) {
    WriteFile("DATA.DAT", std::string(c.fileSize, 'x'));
    EXPECT_EQ(RecordCount("DATA.DAT", c.recordSize), c.count) << c.fileSize;
  }
}

TEST_F(RecordFileTest, ReadsAndWritesRecordKAtKTimesTheSize) {
  WriteFile("DATA.DAT", "aaaabbbbcccc");
  WriteRecord("DATA.DAT", 4, 1, Bytes("BBBB"));
  EXPECT_EQ(ReadFile("DATA.DAT"), "aaaaBBBBcccc");
  uint8_t record[4];
  ReadRecord("DATA.DAT", 4, 2, record);
  EXPECT_EQ(Record(record, 4), "cccc");
}

TEST_F(RecordFileTest, AppendsBehindTheLastWholeRecord) {
  RecreateEmpty("DATA.DAT");
  AppendRecord("DATA.DAT", 4, Bytes("1111"));
  AppendRecord("DATA.DAT", 4, Bytes("2222"));
  EXPECT_EQ(ReadFile("DATA.DAT"), "11112222");
  // 6 bytes hold one whole record, so the new one goes to offset 4 and overwrites the cut tail
  // "xx"; appending at the file's end would shift it off the record grid.
  WriteFile("CUT.DAT", "1111xx");
  AppendRecord("CUT.DAT", 4, Bytes("2222"));
  EXPECT_EQ(ReadFile("CUT.DAT"), "11112222");
}

TEST_F(RecordFileTest, RecreateEmptyLeavesAFileOfNoBytes) {
  WriteFile("DATA.DAT", "old contents");
  RecreateEmpty("DATA.DAT");
  EXPECT_TRUE(std::filesystem::exists("DATA.DAT"));
  EXPECT_EQ(std::filesystem::file_size("DATA.DAT"), 0u);
}

TEST_F(RecordFileTest, ExistsOnlyForAFileThatOpensAndANonEmptyName) {
  WriteFile("DATA.DAT", "");
  EXPECT_TRUE(RecordFileExists("DATA.DAT"));
  EXPECT_TRUE(RecordFileExists("data.dat"));
  EXPECT_FALSE(RecordFileExists("OTHER.DAT"));
  EXPECT_FALSE(RecordFileExists(""));
}

TEST_F(RecordFileTest, ErrorsEndTheProgramWithTheDosErrorNumber) {
  // Record 1 would be bytes 4 to 7, but the file ends after byte 5.
  WriteFile("DATA.DAT", "aaaabb");
  uint8_t record[4];
  EXPECT_EQ(ProgramEndCode([&] { ReadRecord("DATA.DAT", 4, 1, record); }), 100);  // cut record
  EXPECT_EQ(ProgramEndCode([&] { ReadRecord("DATA.DAT", 4, 5, record); }), 100);  // past the end
  EXPECT_EQ(ProgramEndCode([&] { RecordCount("MISSING.DAT", 4); }), 2);
  EXPECT_EQ(ProgramEndCode([&] { WriteRecord("MISSING.DAT", 4, 0, record); }), 2);
  EXPECT_EQ(ProgramEndCode([&] { ReplaceFile("NODIR/DATA.DAT", record, 4); }), 3);
}

TEST_F(RecordFileTest, ReplaceFileWritesTheNewContentsAndLeavesNoTemporary) {
  WriteFile("DATA.DAT", "a much longer old content");
  ReplaceFile("DATA.DAT", Bytes("new"), 3);
  EXPECT_EQ(ReadFile("DATA.DAT"), "new");
  ReplaceFile("FRESH.DAT", nullptr, 0);
  EXPECT_EQ(std::filesystem::file_size("FRESH.DAT"), 0u);
  // DATA.DAT and FRESH.DAT; a temporary left behind would make three.
  EXPECT_EQ(scratch.Names().size(), 2u);
}

TEST_F(RecordFileTest, FailedReplaceLeavesNoTemporary) {
  std::filesystem::create_directory("DATA.DAT");  // a file cannot be renamed over it
  int code = ProgramEndCode([] { ReplaceFile("DATA.DAT", Bytes("new"), 3); });
  EXPECT_EQ(code, 5);
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"DATA.DAT"});
  EXPECT_NE(ScreenRowText(1).find("(DATA.DAT)"), std::string_view::npos);  // not the temporary
}

TEST_F(RecordFileTest, ReplaceFileKeepsTheHostNameOfAnExistingFile) {
  WriteFile("quizalma.top", "old");
  // The existing file is found whatever the case of its name; on a host that tells case apart,
  // writing under the given name would leave two files.
  ReplaceFile("QUIZALMA.TOP", Bytes("new"), 3);
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"quizalma.top"});
  EXPECT_EQ(ReadFile("quizalma.top"), "new");
}

TEST_F(RecordFileTest, ReplacementIsWrittenBesideTheFileUnderItsOwnName) {
  EXPECT_EQ(ReplacementName("QUIZALMA.DAT"), "QUIZALMA.DAT.NEW");
  // The suffix goes behind the whole name. Put in place of the extension, it would give both files
  // the same QUIZALMA.NEW.
  EXPECT_NE(ReplacementName("QUIZALMA.DAT"), ReplacementName("QUIZALMA.CMP"));
  EXPECT_EQ(ReplacementName("C:\\BBS\\QUIZ.ANS"), "C:\\BBS\\QUIZ.ANS.NEW");
}

TEST_F(RecordFileTest, OpenFileReadsWritesAndCountsWithoutReopening) {
  WriteFile("DATA.DAT", "aaaabbbbcc");
  RecordFile file;
  RecordFileOpen(file, "DATA.DAT", 4);
  EXPECT_EQ(RecordFileCount(file), 2);
  uint8_t record[4];
  RecordFileRead(file, 1, record);
  EXPECT_EQ(Record(record, 4), "bbbb");
  RecordFileWrite(file, 0, Bytes("AAAA"));
  // Record 2 starts at offset 8, so this overwrites the cut "cc" and lengthens the file to 12
  // bytes, which the count then shows on the same open handle.
  RecordFileWrite(file, 2, Bytes("CCCC"));
  EXPECT_EQ(RecordFileCount(file), 3);
  EXPECT_EQ(ProgramEndCode([&] { RecordFileRead(file, 3, record); }), 100);
  RecordFileClose(file);
  EXPECT_EQ(file.handle, -1);
  EXPECT_EQ(ReadFile("DATA.DAT"), "AAAAbbbbCCCC");
}
}  // namespace
