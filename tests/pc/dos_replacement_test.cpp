// The host side of replacing a file whole: which file a name that is a link
// replaces, and what the new file is made as.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "pc/dos_files.h"
#include "tests/doubles/pc_testing.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
// Differs from root's group and from kNoGroup, so finding it on the new file proves that the group
// was carried over.
constexpr gid_t kStrangerGroup = 54321;

class DosReplacementTest : public ::testing::Test {
 protected:
  void SetUp() override { PcTestReset(); }
  ScratchDir scratch_;
};

// One name to resolve and the outcome expected; live and temporary are compared only when error is
// 0.
struct LocateCase {
  const char* what;
  const char* name;
  int error;
  const char* live;
  const char* temporary;
};

TEST_F(DosReplacementTest, ANameIsFollowedThroughItsLinksToTheFileItReplaces) {
  fs::create_directories("a");
  fs::create_directories("b");
  WriteFile("b/target", "x");
  fs::create_symlink("../b/second", "a/first");  // relative to the link's directory
  fs::create_symlink("target", "b/second");
  fs::create_symlink("loop", "loop");
  fs::create_symlink("b", "to-directory");
  fs::create_symlink("b/missing", "dangling");
  // For a/first, the link text ../b/second is read from a, giving a/../b/second, and its text
  // target is read from there, giving a/../b/target. The path is not tidied up. The temporary file
  // belongs beside the file finally reached, not beside the link, so that the later rename stays
  // within one directory.
  const LocateCase cases[] = {
      {"a plain file", "b/target", 0, "b/target", "b/T.NEW"},
      {"a new file", "new", 0, "new", "T.NEW"},
      {"two links", "a/first", 0, "a/../b/target", "a/../b/T.NEW"},
      {"a dangling link: the file it names is made", "dangling", 0, "b/missing", "b/T.NEW"},
      {"a loop", "loop", DosError::PathNotFound, "", ""},
      {"a directory", "b", DosError::AccessDenied, "", ""},
      {"a link to a directory", "to-directory", DosError::AccessDenied, "", ""},
  };
  for (const LocateCase& c : cases) {
    DosReplacement replacement;
    EXPECT_EQ(DosReplacementLocate(c.name, "T.NEW", &replacement), c.error) << c.what;
    if (c.error != 0) continue;
    EXPECT_EQ(replacement.live, c.live) << c.what;
    EXPECT_EQ(replacement.temporary, c.temporary) << c.what;
  }
}

// Made new whatever is at the temporary name; a directory is refused.
TEST_F(DosReplacementTest, TheNewFileIsMadeNewWithoutFollowingWhatIsAtItsName) {
  WriteFile("secret", "secret\n");
  // What may already sit at the temporary name: a link to a real file, a link to nothing, and an
  // ordinary file from an earlier run.
  const char* planted[] = {"link", "dangling", "stale"};
  fs::create_symlink(fs::absolute("secret"), "link");
  fs::create_symlink(fs::absolute("nowhere"), "dangling");
  WriteFile("stale", "left by a kill");
  for (const char* name : planted) {
    DosReplacement replacement;
    ASSERT_EQ(DosReplacementCreate("LIVE", name, &replacement), 0) << name;
    ASSERT_EQ(DosWrite(replacement.handle, "new", 3), 0);
    ASSERT_EQ(DosReplacementClose(&replacement), 0);
    // Closing does not finish the replacement; it stays pending until the new file is renamed or
    // discarded.
    EXPECT_TRUE(DosReplacementPending(replacement));
    // symlink_status looks at the name itself. Following it would let a link to a regular file
    // pass as one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name))) << name;
    EXPECT_EQ(ReadFile(name), "new") << name;
    EXPECT_EQ(DosReplacementDiscard(&replacement), 0);
    // Again without following, since a dangling link left behind would otherwise look like nothing
    // at all.
    EXPECT_FALSE(fs::exists(fs::symlink_status(name))) << name;
  }
  // Had the writes gone through the links, secret would now hold "new" and nowhere would exist.
  EXPECT_EQ(ReadFile("secret"), "secret\n");
  EXPECT_FALSE(fs::exists("nowhere"));
  fs::create_directory("taken");
  DosReplacement replacement;
  EXPECT_EQ(DosReplacementCreate("LIVE", "taken", &replacement), DosError::AccessDenied);
  // A failed create leaves no handle, so there is nothing to close.
  EXPECT_EQ(replacement.handle, -1);
  EXPECT_TRUE(fs::is_directory("taken"));
}

// An ordinary user in the group of a file that root owns (0640 root:bbs): he
// cannot give the new file to root, but it keeps the group and the mode.
TEST_F(DosReplacementTest, AMemberOfTheFilesGroupKeepsItsGroupAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes a user a member of another group";
  // The child gives up root and must still be able to create and rename files in this directory.
  ASSERT_EQ(chmod(".", 0777), 0);
  WriteFile("QUIZALMA.TOP", "old");
  ASSERT_EQ(chown("QUIZALMA.TOP", 0, kStrangerGroup), 0);
  ASSERT_EQ(chmod("QUIZALMA.TOP", 0640), 0);
  // Giving up root cannot be undone, so a child does it and the test process keeps its rights for
  // the tests that follow.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const gid_t groups[] = {kStrangerGroup};
    // The user id goes last: once it is changed, the process may no longer set its groups. Exit
    // code 98 tells a failed setup from a DOS error.
    if (setgroups(1, groups) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0) _exit(98);
    DosReplacement replacement;
    int error = DosReplacementCreate("QUIZALMA.TOP", "QUIZALMA.TOP.NEW", &replacement);
    if (error == 0) error = DosReplacementClose(&replacement);
    if (error == 0) error = DosReplacementRename(replacement);
    // The DOS error travels to the parent as the exit status. _exit runs no destructors, so the
    // child does not tear down the fixture that the parent still uses.
    _exit(error);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  struct stat st = {};
  ASSERT_EQ(stat("QUIZALMA.TOP", &st), 0);
  // The new owner shows that the file really was replaced and not rewritten in place.
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kStrangerGroup);
  // st_mode also holds the file type, which the mask removes.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(DosReplacementTest, OnlyMkstempsLeftoversOfThisUserAreRemoved) {
  // mkstemp puts six characters in place of its XXXXXX, so a leftover is the name, a dot and six
  // letters or digits, with mode 0600.
  const char* leftovers[] = {"OUT.TOP.a8Zk3q", "OUT.TOP.000000"};
  const char* kept[] = {"OUT.TOP.backup",   // not 0600
                        "OUT.TOP.a8Zk3",    // five characters
                        "OUT.TOP.a8Zk3q7",  // seven
                        "OUT.TOP.a8-k3q",   // not a letter or digit
                        "OTHER.TOP.a8Zk3q"};
  for (const char* name : leftovers) {
    WriteFile(name, "cut");
    ASSERT_EQ(chmod(name, 0600), 0);
  }
  for (const char* name : kept) {
    WriteFile(name, "kept");
    // "backup" has six letters too, so only its mode 0644 sets it apart from a leftover.
    ASSERT_EQ(chmod(name, std::string(name) == "OUT.TOP.backup" ? 0644 : 0600), 0);
  }
  // "linked" also fits the six-letter pattern; being a link is what must save it.
  fs::create_symlink("OUT.TOP.backup", "OUT.TOP.linked");
  DosRemoveRandomLeftovers("OUT.TOP");
  for (const char* name : leftovers) EXPECT_FALSE(fs::exists(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(name)) << name;
  EXPECT_TRUE(fs::is_symlink("OUT.TOP.linked"));
}

}  // namespace
