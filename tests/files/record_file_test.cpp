/*
 * Tests files seen as fixed-size records counted from 0, so that record k begins at byte k times
 * the size. The first tests use the calls that take a file name and a record size; the later ones
 * open a RecordFile once and read, write, count or scan through its handle until it is closed.
 * Calls expected to fail run inside ProgramEndCode, which gives the exit code, and results are
 * checked against the bytes of the file itself.
 */
#include "files/record_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "pc/dos_files.h"
#include "pc/text_screen.h"
#include "tests/doubles/pc_testing.h"
#include "tests/support/record_writes.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {
class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override { PcTestReset(); }
  ScratchDir scratch;
};

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }
std::string Record(const uint8_t* r, size_t size) { return std::string(reinterpret_cast<const char*>(r), size); }

TEST_F(RecordFileTest, CountsWholeRecordsOnly) {
  const struct {
    size_t fileSize, recordSize;
    // The count is the size divided by the record size, rounded down: 10 bytes hold two records of
    // 4, and one byte less than two records of 25343 holds only one.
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
  // Six bytes hold one whole record of 4, so the new record goes to byte 4 and overwrites the cut
  // "xx" instead of following it at byte 6.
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
  // The name is matched as DOS does, without regard to case.
  EXPECT_TRUE(RecordFileExists("data.dat"));
  EXPECT_FALSE(RecordFileExists("OTHER.DAT"));
  EXPECT_FALSE(RecordFileExists(""));
}

TEST_F(RecordFileTest, ErrorsEndTheProgramWithTheDosErrorNumber) {
  WriteFile("DATA.DAT", "aaaabb");
  uint8_t record[4];
  // Record 1 begins at byte 4 of 6, so only two of its four bytes are there; record 5 would begin
  // at byte 20. A partly filled record is the same error as none at all.
  EXPECT_EQ(ProgramEndCode([&] { ReadRecord("DATA.DAT", 4, 1, record); }), 100);  // cut record
  EXPECT_EQ(ProgramEndCode([&] { ReadRecord("DATA.DAT", 4, 5, record); }), 100);  // past the end
  EXPECT_EQ(ProgramEndCode([&] { RecordCount("MISSING.DAT", 4); }), 2);
  EXPECT_EQ(ProgramEndCode([&] { WriteRecord("MISSING.DAT", 4, 0, record); }), 2);
  // A missing directory is error 3, path not found, unlike the missing files above, which are
  // error 2.
  EXPECT_EQ(ProgramEndCode([&] { ReplaceFile("NODIR/DATA.DAT", record, 4); }), 3);
}

TEST_F(RecordFileTest, ReplaceFileWritesTheNewContentsAndLeavesNoTemporary) {
  WriteFile("DATA.DAT", "a much longer old content");
  ReplaceFile("DATA.DAT", Bytes("new"), 3);
  EXPECT_EQ(ReadFile("DATA.DAT"), "new");
  // Null contents are allowed together with size 0, and the target need not exist beforehand.
  ReplaceFile("FRESH.DAT", nullptr, 0);
  EXPECT_EQ(std::filesystem::file_size("FRESH.DAT"), 0u);
  // DATA.DAT and FRESH.DAT; a temporary left behind would be a third name.
  EXPECT_EQ(scratch.Names().size(), 2u);
}

TEST_F(RecordFileTest, FailedReplaceLeavesNoTemporary) {
  std::filesystem::create_directory("DATA.DAT");  // a file cannot be renamed over it
  int code = ProgramEndCode([] { ReplaceFile("DATA.DAT", Bytes("new"), 3); });
  // The failed rename is reported as error 5, access denied, and the directory in the way stays as
  // it was.
  EXPECT_EQ(code, 5);
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"DATA.DAT"});
  EXPECT_NE(ScreenRowText(1).find("(DATA.DAT)"), std::string_view::npos);  // not the temporary
}

TEST_F(RecordFileTest, ReplaceFileKeepsTheHostNameOfAnExistingFile) {
  WriteFile("quizalma.top", "old");
  ReplaceFile("QUIZALMA.TOP", Bytes("new"), 3);
  // The DOS name finds the lower-case file, and the replacement takes over that spelling.
  // Otherwise a host that tells case apart would end up with two files for one DOS name.
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"quizalma.top"});
  EXPECT_EQ(ReadFile("quizalma.top"), "new");
}

TEST_F(RecordFileTest, ReplacementIsWrittenBesideTheFileUnderItsOwnName) {
  EXPECT_EQ(ReplacementName("QUIZALMA.DAT"), "QUIZALMA.DAT.NEW");
  EXPECT_NE(ReplacementName("QUIZALMA.DAT"), ReplacementName("QUIZALMA.CMP"));
  // The suffix goes behind the whole path, so the temporary lies in the target's directory and two
  // different targets never share one.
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
  // Record 2 begins at byte 8, where only "cc" stood. Writing it completes the record and makes
  // the file 12 bytes long, so the count rises from 2 to 3 while the file stays open.
  RecordFileWrite(file, 2, Bytes("CCCC"));
  EXPECT_EQ(RecordFileCount(file), 3);
  // Counting from 0, record 3 is the first one past the end. The failed read leaves the handle
  // open, so the close below still has to work.
  EXPECT_EQ(ProgramEndCode([&] { RecordFileRead(file, 3, record); }), 100);
  RecordFileClose(file);
  EXPECT_EQ(file.handle, -1);
  EXPECT_EQ(ReadFile("DATA.DAT"), "AAAAbbbbCCCC");
}
TEST_F(RecordFileTest, ClosesItselfAtTheEndOfItsScope) {
  WriteFile("DATA.DAT", "aaaa");
  // The handle number is kept outside the scope because the RecordFile is gone when it is checked.
  // Closing it a second time must give FileNotOpen; a 0 there would mean that the scope had left
  // it open.
  int handle = -1;
  {
    RecordFile file;
    RecordFileOpenForReading(file, "DATA.DAT", 4);
    handle = file.handle;
  }
  EXPECT_EQ(DosClose(handle), DosError::FileNotOpen);
}

// The handle is taken away underneath: the close at the end of the scope is
// the fatal input/output error, as an explicit close is.
TEST_F(RecordFileTest, ACloseFailingAtTheEndOfItsScopeEndsTheProgram) {
  WriteFile("DATA.DAT", "aaaa");
  const int code = ProgramEndCode([] {
    RecordFile file;
    RecordFileOpenForReading(file, "DATA.DAT", 4);
    // This closes the handle but leaves its number in file.handle, so the destructor tries to
    // close it again. A failing ASSERT returns from the lambda, which therefore must return
    // nothing.
    ASSERT_EQ(DosClose(file.handle), 0);
  });
  EXPECT_EQ(code, DosError::FileNotOpen);
  EXPECT_NE(ScreenRowText(1).find("(DATA.DAT)"), std::string_view::npos);
}

// A fatal error inside the scope is the one reported; the file is closed.
TEST_F(RecordFileTest, AFatalErrorInItsScopeIsReportedAndTheFileClosed) {
  WriteFile("DATA.DAT", "aaaa");
  int handle = -1;
  const int code = ProgramEndCode([&] {
    RecordFile file;
    RecordFileOpenForReading(file, "DATA.DAT", 4);
    handle = file.handle;
    uint8_t record[4];
    // The file holds only record 0, so this read is fatal while the RecordFile is still in scope.
    // Its destructor must close the handle without replacing the read error with one of its own.
    RecordFileRead(file, 1, record);
  });
  EXPECT_EQ(code, DosError::DiskRead);
  EXPECT_EQ(DosClose(handle), DosError::FileNotOpen);
}

// Records of an odd size, each byte telling its record and place, over
// several of the blocks a scan reads and across page boundaries.
constexpr size_t kOddRecordSize = 4099;
// Byte i of record r is (r * 7 + i) % 251, so record 0 starts with 0, record 1 with 7 and record 2
// with 14. As 251 is prime, the starting value repeats only after 251 records, and a slice taken
// from a neighbouring record or a shifted place shows up as a difference.
std::string OddRecords(int count) {
  std::string bytes;
  for (int r = 0; r < count; ++r)
    for (size_t i = 0; i < kOddRecordSize; ++i) bytes += char((r * 7 + int(i)) % 251);
  return bytes;
}

using RecordFileScanTest = RecordFileTest;

TEST_F(RecordFileScanTest, VisitsEachWholeRecordsSliceInOrderUntilTold) {
  const std::string bytes = OddRecords(700);
  // Offset plus length stays within the record in each case. In the fourth, record 511 starts at
  // 511 * 4099 = 2094589, so its slice covers bytes 2097139 to 2097157 and crosses the page
  // boundary at 2097152.
  const struct {
    size_t fileSize, offset, length;
    int stopAt;  // -1: never
    int result;
  } cases[] = {
      {bytes.size(), 0, kOddRecordSize, -1, 700},       // whole records
      {bytes.size(), 4080, 19, -1, 700},                // the end of each
      {bytes.size(), 2000, 3, 555, 555},                // stopped in a later block
      {bytes.size(), 2550, 19, -1, 700},                // record 511's across two pages
      {bytes.size() - 1, 4090, 9, -1, 699},             // a cut last record is not one
      {kOddRecordSize - 1, 0, 2, -1, 0},                // nor a lone cut record
      {0, 0, 2, -1, 0},
  };
  for (const auto& c : cases) {
    WriteFile("DATA.DAT", bytes.substr(0, c.fileSize));
    RecordFile file;
    RecordFileOpenForReading(file, "DATA.DAT", kOddRecordSize);
    std::string seen;
    int visits = 0;
    // The slice is copied at once instead of keeping the pointer, which is not assumed to stay
    // valid after the visit.
    const int result = RecordFileVisitSlices(file, c.offset, c.length, [&](int r, const uint8_t* slice) {
      EXPECT_EQ(r, visits++);
      seen.append(reinterpret_cast<const char*>(slice), c.length);
      return r != c.stopAt;
    });
    RecordFileClose(file);
    EXPECT_EQ(result, c.result) << c.fileSize << " " << c.offset;
    std::string expected;
    for (int r = 0; r < visits; ++r) expected += bytes.substr(size_t(r) * kOddRecordSize + c.offset, c.length);
    // The record at which the visitor returns false has been visited too: stopping at 555 makes
    // 556 visits, while the result is 555.
    EXPECT_EQ(visits, c.stopAt < 0 ? c.result : c.stopAt + 1);
    EXPECT_EQ(seen, expected) << c.fileSize << " " << c.offset;
  }
}

// Another program cuts the file during the scan (here: the visitor of the
// first record does): records no longer there whole are a read error, as a
// short read is, whether the file is cut to nothing, in the middle or by its
// last byte.
TEST_F(RecordFileScanTest, AFileCutDuringAScanIsAReadError) {
  const std::string bytes = OddRecords(700);
  // The middle cut leaves 300 whole records and 17 bytes of the next. The last one removes a
  // single byte, which belongs to the final record's slice, as the slices are the last five bytes
  // of each record.
  const size_t cuts[] = {0, kOddRecordSize * 300 + 17, bytes.size() - 1};
  for (size_t cut : cuts) {
    WriteFile("DATA.DAT", bytes);
    RecordFile file;
    RecordFileOpenForReading(file, "DATA.DAT", kOddRecordSize);
    const int code = ProgramEndCode([&] {
      RecordFileVisitSlices(file, kOddRecordSize - 5, 5, [&](int r, const uint8_t*) {
        // The cut happens once, after the scan has begun, so a record count taken at its start no
        // longer fits the file.
        if (r == 0) {
          EXPECT_EQ(truncate("DATA.DAT", off_t(cut)), 0);
        }
        return true;
      });
    });
    EXPECT_EQ(code, 100) << cut;
    EXPECT_NE(ScreenRowText(1).find("I/O error 100: disk read error (DATA.DAT)"), std::string_view::npos);
    // The fatal error left this file open, since it was declared outside the lambda; it is closed
    // before the next round writes DATA.DAT again.
    RecordFileClose(file);
  }
}
}  // namespace
