#include "pc/file_view.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "pc/dos_files.h"
#include "pc/test_doubles.h"
#include "tests/doubles/pc_testing.h"
#include "tests/support/scratch_dir.h"

namespace {

class FileViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    page_ = size_t(sysconf(_SC_PAGESIZE));
    // Three and a half pages, each byte telling where it is.
    for (size_t i = 0; i < page_ * 7 / 2; ++i) contents_ += char('a' + i % 23);
    WriteFile("DATA.DAT", contents_);
    ASSERT_EQ(DosOpen("DATA.DAT", DosAccess::Read, &handle_), 0);
  }
  void TearDown() override { DosClose(handle_); }

  // Slices of the file as FileViewCopySlices gives them.
  std::string Expected(size_t at, size_t length, size_t stride, size_t count) const {
    std::string slices;
    for (size_t i = 0; i < count; ++i) slices += contents_.substr(at + i * stride, length);
    return slices;
  }

  ScratchDir scratch_;
  size_t page_ = 0;
  std::string contents_;
  int handle_ = -1;
};

TEST_F(FileViewTest, CopiesSlicesOfARegionThatNeedNotStartOnAPage) {
  const struct {
    size_t offset, size, from, length, stride, count;
  } cases[] = {
      {0, page_ * 3, 0, 5, 1000, 10},              // from the first byte
      {7, page_ * 3, 3, 10, page_, 3},             // a region inside a page, slices a page apart
      {page_ - 2, page_ + 4, 0, 6, 6, 1},          // a slice across a page boundary
      {page_ + 5, page_ * 2, 100, 1, 1, page_},    // one byte after another
      {0, contents_.size(), contents_.size() - 3, 3, 1, 1},  // up to the file's last byte
  };
  for (const auto& c : cases) {
    FileView view;
    ASSERT_TRUE(FileViewMap(handle_, int64_t(c.offset), c.size, &view)) << c.offset;
    EXPECT_EQ(view.size, c.size);
    std::string out(c.length * c.count, '?');
    EXPECT_EQ(FileViewCopySlices(view, c.from, c.length, c.stride, c.count,
                                 reinterpret_cast<uint8_t*>(out.data())),
              0);
    EXPECT_EQ(out, Expected(c.offset + c.from, c.length, c.stride, c.count)) << c.offset;
    FileViewUnmap(&view);
    EXPECT_EQ(view.data, nullptr);
  }
}

TEST_F(FileViewTest, SeesWhatIsWrittenToTheFileWhileMapped) {
  FileView view;
  ASSERT_TRUE(FileViewMap(handle_, 0, page_, &view));
  int writer = -1;
  ASSERT_EQ(DosOpen("DATA.DAT", DosAccess::ReadWrite, &writer), 0);
  ASSERT_EQ(DosSeek(writer, 10), 0);
  ASSERT_EQ(DosWrite(writer, "NEW", 3), 0);
  DosClose(writer);
  uint8_t out[3];
  EXPECT_EQ(FileViewCopySlices(view, 10, 3, 3, 1, out), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "NEW");
  FileViewUnmap(&view);
}

bool previousHandlerRan = false;
void PreviousHandler(int) { previousHandlerRan = true; }

// Pages wholly past the new end fault; the copy reports a read error instead,
// and the bus-error action in place before is in place again afterwards.
TEST_F(FileViewTest, AFileCutWhileMappedIsAReadErrorAndTheBusErrorActionIsKept) {
  struct sigaction mine {}, before {}, after {};
  mine.sa_handler = PreviousHandler;
  sigemptyset(&mine.sa_mask);
  ASSERT_EQ(sigaction(SIGBUS, &mine, &before), 0);
  FileView view;
  ASSERT_TRUE(FileViewMap(handle_, 0, contents_.size(), &view));
  ASSERT_EQ(truncate("DATA.DAT", off_t(page_)), 0);
  uint8_t out[16];
  EXPECT_EQ(FileViewCopySlices(view, 0, 4, page_ - 4, 1, out), 0);  // still in the file
  EXPECT_EQ(FileViewCopySlices(view, 0, 4, page_ * 2, 2, out), DosError::DiskRead);
  EXPECT_EQ(FileViewCopySlices(view, page_ * 3, 4, 1, 1, out), DosError::DiskRead);  // again
  FileViewUnmap(&view);
  ASSERT_EQ(sigaction(SIGBUS, &before, &after), 0);
  EXPECT_EQ(after.sa_handler, &PreviousHandler);
  EXPECT_FALSE(previousHandlerRan);
  // Bus errors are no longer blocked after the jump out of the handler.
  sigset_t blocked;
  sigprocmask(SIG_SETMASK, nullptr, &blocked);
  EXPECT_FALSE(sigismember(&blocked, SIGBUS));
}

TEST_F(FileViewTest, IsRefusedForAHandleThatIsNotOpenAndWhenTheTestRefusesIt) {
  FileView view;
  EXPECT_FALSE(FileViewMap(-1, 0, page_, &view));
  EXPECT_FALSE(FileViewMap(handle_, 0, 0, &view));
  FileViewTestRefuseMapping(true);
  EXPECT_FALSE(FileViewMap(handle_, 0, page_, &view));
  EXPECT_EQ(view.data, nullptr);
  FileViewTestRefuseMapping(false);
  EXPECT_TRUE(FileViewMap(handle_, 0, page_, &view));
  FileViewUnmap(&view);
}

}  // namespace
