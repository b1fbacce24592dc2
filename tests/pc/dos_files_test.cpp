/*
 * Tests file access by DOS names and handles on a host whose file names are case-sensitive. A name
 * is first resolved to a host path, component by component, and opening, creating, renaming and
 * erasing are all expected to agree with that lookup. Calls return 0 or a DOS error number and
 * hand results back through pointers. The region lock tests look at the file from a second
 * descriptor, as another program would.
 */
#include "pc/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/doubles/pc_testing.h"
#include "tests/support/scratch_dir.h"

namespace {

class DosFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { PcTestReset(); }

  // The marker keeps a missing file apart from an empty one.
  static std::string Slurp(const std::string& path) {
    return HostFileExists(path) ? ReadFile(path) : "<missing>";
  }

  // Must be declared before root_, which is initialised from it. The tests' relative names also
  // land in this directory.
  ScratchDir scratch_;
  const std::string root_ = scratch_.Path().string();
};

TEST_F(DosFilesTest, FindsEveryComponentWhateverItsCase) {
  ASSERT_EQ(mkdir("bbs", 0755), 0);
  ASSERT_EQ(mkdir("bbs/node1", 0755), 0);
  WriteFile("bbs/node1/Door.Sys", "x");
  WriteFile("QUIZALMA", "lock");
  struct Case {
    std::string dos;
    std::string host;
  };
  // Components that exist take their host spelling, and those that do not keep the caller's:
  // BBS\NEWDIR\NEW.DAT becomes bbs/NEWDIR/NEW.DAT. Drive letters, a trailing backslash and a
  // trailing dot are dropped, while "." and ".." stay in the path.
  const Case cases[] = {
      {"BBS\\NODE1\\DOOR.SYS", "bbs/node1/Door.Sys"},
      {"bbs/Node1/door.sys", "bbs/node1/Door.Sys"},
      {"BBS\\NODE1\\", "bbs/node1"},
      {"QUIZALMA.", "QUIZALMA"},
      {"quizalma.", "QUIZALMA"},
      {".\\BBS\\..\\QUIZALMA", "./bbs/../QUIZALMA"},
      {"BBS\\NODE1\\NEW.DAT", "bbs/node1/NEW.DAT"},
      {"BBS\\NEWDIR\\NEW.DAT", "bbs/NEWDIR/NEW.DAT"},
      {"C:BBS\\NODE1\\DOOR.SYS", "bbs/node1/Door.Sys"},
      {root_ + "/BBS/NODE1\\", root_ + "/bbs/node1"},
      {"C:" + root_ + "\\BBS\\NODE1\\DOOR.SYS", root_ + "/bbs/node1/Door.Sys"},
  };
  for (const Case& c : cases) EXPECT_EQ(DosHostPath(c.dos), c.host) << c.dos;
}

TEST_F(DosFilesTest, PrefersTheExactNameOverOtherCases) {
  WriteFile("data.dat", "lower");
  WriteFile("DATA.DAT", "upper");
  EXPECT_EQ(DosHostPath("DATA.DAT"), "DATA.DAT");
  EXPECT_EQ(DosHostPath("data.dat"), "data.dat");
}

// Opening finds the same file as the name lookup: the exact name first,
// else the first other case, in every component.
TEST_F(DosFilesTest, OpensTheFileTheNameLookupFinds) {
  ASSERT_EQ(mkdir("Node", 0755), 0);
  WriteFile("Node/Door.Sys", "door");
  WriteFile("data.dat", "lower");
  WriteFile("DATA.DAT", "upper");
  WriteFile("Only.Dat", "only");
  // Data.Dat matches neither spelling exactly and must open DATA.DAT, which comes before data.dat
  // in byte order.
  const struct {
    const char* dos;
    const char* contents;
  } cases[] = {
      {"DATA.DAT", "upper"}, {"data.dat", "lower"}, {"Data.Dat", "upper"},
      {"ONLY.DAT", "only"},  {"NODE\\DOOR.SYS", "door"}, {"Node\\Door.Sys.", "door"},
  };
  for (const auto& c : cases) {
    int handle = -1;
    ASSERT_EQ(DosOpen(c.dos, DosAccess::Read, &handle), 0) << c.dos;
    char buffer[16] = {};
    size_t got = 0;
    ASSERT_EQ(DosRead(handle, buffer, sizeof buffer, &got), 0);
    EXPECT_EQ(std::string(buffer, got), c.contents) << c.dos;
    ASSERT_EQ(DosClose(handle), 0);
  }
}

TEST_F(DosFilesTest, ReadsAndWritesThroughHandlesAndCreatesNewFilesAsNamed) {
  int handle = -1;
  ASSERT_EQ(DosCreateNew("SCORES.DAT", &handle), 0);
  ASSERT_EQ(DosWrite(handle, "hello world", 11), 0);
  ASSERT_EQ(DosClose(handle), 0);
  EXPECT_EQ(Slurp("SCORES.DAT"), "hello world");

  ASSERT_EQ(DosOpen("scores.dat", DosAccess::ReadWrite, &handle), 0);
  int64_t size = 0;
  ASSERT_EQ(DosFileSize(handle, &size), 0);
  EXPECT_EQ(size, 11);
  // Six of the eleven bytes are skipped, so the read asks for 16 and gets 5. A short read is a
  // success; only the count tells.
  ASSERT_EQ(DosSeek(handle, 6), 0);
  char buffer[16] = {};
  size_t got = 0;
  ASSERT_EQ(DosRead(handle, buffer, sizeof buffer, &got), 0);
  EXPECT_EQ(std::string(buffer, got), "world");
  ASSERT_EQ(DosClose(handle), 0);
  // A closed handle is forgotten, so closing it twice is an error and not a second close of some
  // host descriptor.
  EXPECT_EQ(DosClose(handle), DosError::FileNotOpen);
}

TEST_F(DosFilesTest, ReportsDosErrorNumbers) {
  WriteFile("HERE.TXT", "x");
  ASSERT_EQ(mkdir("DIR", 0755), 0);
  int handle = -1;
  // A missing last component is FileNotFound; a missing directory before it, as in the next check,
  // is PathNotFound.
  EXPECT_EQ(DosOpen("MISSING.DAT", DosAccess::Read, &handle), DosError::FileNotFound);
  EXPECT_EQ(DosOpen("NODIR\\MISSING.DAT", DosAccess::Read, &handle), DosError::PathNotFound);
  EXPECT_EQ(DosOpen("DIR", DosAccess::Read, &handle), DosError::AccessDenied);
  // HERE.TXT is there already. Creating here.txt beside it would leave two host files for one DOS
  // name.
  EXPECT_EQ(DosCreateNew("here.txt", &handle), DosError::FileExists);
  EXPECT_EQ(DosErase("MISSING.DAT"), DosError::FileNotFound);
  EXPECT_EQ(DosRename("MISSING.DAT", "OTHER.DAT"), DosError::FileNotFound);
  char byte;
  size_t got = 0;
  // Descriptors 0 and 2 are the process's own standard input and error. They were never opened
  // through DosOpen or DosCreateNew, so they do not count as DOS handles.
  EXPECT_EQ(DosRead(0, &byte, 1, &got), DosError::FileNotOpen);
  EXPECT_EQ(DosWrite(2, "x", 1), DosError::FileNotOpen);

  ASSERT_EQ(DosOpen("HERE.TXT", DosAccess::Read, &handle), 0);
  EXPECT_EQ(DosWrite(handle, "x", 1), DosError::AccessDenied);
  DosClose(handle);
  // Root may write whatever the permission bits say, so this check holds only for other users.
  if (geteuid() != 0) {
    ASSERT_EQ(chmod("HERE.TXT", 0444), 0);
    EXPECT_EQ(DosOpen("HERE.TXT", DosAccess::Write, &handle), DosError::AccessDenied);
  }
}

TEST_F(DosFilesTest, CreateNewMakesTheFileOnlyOnce) {
  int first = -1, second = -1;
  // The file is made without the trailing dot, which is why the lookup of "quizalma" finds it
  // below.
  ASSERT_EQ(DosCreateNew("QUIZALMA.", &first), 0);
  EXPECT_EQ(DosCreateNew("QUIZALMA.", &second), DosError::FileExists);
  DosClose(first);
  EXPECT_TRUE(DosFileExists("quizalma"));
  ASSERT_EQ(DosErase("QUIZALMA."), 0);
  EXPECT_FALSE(DosFileExists("QUIZALMA."));
}

TEST_F(DosFilesTest, RenameReplacesTheTargetWhateverItsCase) {
  WriteFile("TEMP.TOP", "new");
  WriteFile("quizalma.top", "old");
  // The new contents go to the existing spelling, quizalma.top. Renaming to the name as given
  // would leave the old file beside a new QUIZALMA.TOP.
  ASSERT_EQ(DosRename("TEMP.TOP", "QUIZALMA.TOP"), 0);
  EXPECT_EQ(Slurp("quizalma.top"), "new");
  EXPECT_EQ(Slurp("TEMP.TOP"), "<missing>");
  EXPECT_EQ(Slurp("QUIZALMA.TOP"), "<missing>");
}

// Whether another open file would be kept from writing the region.
bool RegionLockedElsewhere(const char* path, int64_t offset, int64_t length) {
  // A descriptor opened here has its own open file description, so locks held through another one
  // conflict with it even inside this process.
  const int fd = open(path, O_RDWR);
  // Zeroing matters beyond tidiness: the open-file-description lock calls demand that l_pid be 0.
  struct flock probe = {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = offset;
  probe.l_len = length;
  // The call takes no lock. It overwrites probe with a lock that stands in the way, or sets only
  // its type to F_UNLCK when there is none.
  const bool locked = fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  close(fd);
  return locked;
}

TEST_F(DosFilesTest, LockedRegionsHoldAgainstOtherHandlesUntilUnlocked) {
  WriteFile("QUIZALMA.DAT", std::string(100, 'x'));
  int handle = -1, other = -1;
  ASSERT_EQ(DosOpen("QUIZALMA.DAT", DosAccess::ReadWrite, &handle), 0);
  // Offset 10 and length 20 cover bytes 10 to 29, so byte 15 is held and a probe from byte 30 is
  // free.
  ASSERT_EQ(DosLockRegion(handle, 10, 20), 0);
  EXPECT_TRUE(RegionLockedElsewhere("QUIZALMA.DAT", 15, 1));
  EXPECT_FALSE(RegionLockedElsewhere("QUIZALMA.DAT", 30, 10));
  // Closing another handle of the same file keeps the lock.
  ASSERT_EQ(DosOpen("QUIZALMA.DAT", DosAccess::Read, &other), 0);
  // Classic POSIX record locks would fail here: the process loses them when it closes any
  // descriptor of the file.
  ASSERT_EQ(DosClose(other), 0);
  EXPECT_TRUE(RegionLockedElsewhere("QUIZALMA.DAT", 15, 1));
  ASSERT_EQ(DosUnlockRegion(handle, 10, 20), 0);
  EXPECT_FALSE(RegionLockedElsewhere("QUIZALMA.DAT", 15, 1));
  DosClose(handle);
}

// A read-only handle has no exclusive lock to give; a shared one in its place
// would let two nodes in at once.
TEST_F(DosFilesTest, AHandleOpenedForReadingCannotLock) {
  WriteFile("QUIZALMA.DAT", std::string(10, 'x'));
  int handle = -1;
  ASSERT_EQ(DosOpen("QUIZALMA.DAT", DosAccess::Read, &handle), 0);
  EXPECT_EQ(DosLockRegion(handle, 0, 1), DosError::AccessDenied);
  EXPECT_FALSE(RegionLockedElsewhere("QUIZALMA.DAT", 0, 1));
  DosClose(handle);
}

TEST_F(DosFilesTest, CommitsAnOpenFileOnly) {
  int handle = -1;
  ASSERT_EQ(DosCreateNew("QUIZALMA.CMP.NEW", &handle), 0);
  ASSERT_EQ(DosWrite(handle, "record", 6), 0);
  // A commit needs the handle still open; after the close the same number is refused, and the
  // contents written before remain.
  EXPECT_EQ(DosCommit(handle), 0);
  ASSERT_EQ(DosClose(handle), 0);
  EXPECT_EQ(DosCommit(handle), DosError::FileNotOpen);
  EXPECT_EQ(Slurp("QUIZALMA.CMP.NEW"), "record");
}

}  // namespace
