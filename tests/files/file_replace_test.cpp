// Replacing a file whole in a directory that others may write to: links
// planted at the new file's name are never written through, a live file that
// is a link is replaced at its target only when the link may be trusted, and
// the replaced file keeps its mode, owner and group.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_group_replace.h"
#include "files/record_file.h"
#include "tests/doubles/pc_testing.h"
#include "tests/support/child_work.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
// A user and a group that no test process runs as.
constexpr uid_t kStranger = 54321;
constexpr gid_t kStrangerGroup = 54321;

class FileReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override { PcTestReset(); }
  ScratchDir scratch;
};

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

void Replace(const std::string& name, const std::string& bytes) {
  ReplaceFile(name, Bytes(bytes), bytes.size());
}

bool IsLink(const std::string& name) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(name, ec));
}

struct stat StatOf(const std::string& name) {
  struct stat st = {};
  EXPECT_EQ(lstat(name.c_str(), &st), 0) << name;
  return st;
}

// A file outside the directory that a planted link points at.
struct Target {
  std::string path;
  std::string bytes;
};
Target PlantLink(const std::string& name, const std::string& target) {
  WriteFile(target, "secret\n");
  fs::create_symlink(fs::absolute(target), name);
  return {target, "secret\n"};
}

// Every writer's new file: the game's data files, its bulletins and the
// configuration all go through the same routine under the name plus ".NEW".
TEST_F(FileReplaceTest, ALinkPlantedAtTheNewFilesNameIsNeverWrittenThrough) {
  fs::create_directory("outside");
  for (const char* name : {"QUIZALMA.DAT", "QUIZALMA.CHP", "QUIZ.ANS", "QUIZALMA.CFG", "NEWFILE.DAT"}) {
    SCOPED_TRACE(name);
    if (std::string(name) != "NEWFILE.DAT") WriteFile(name, "old");
    const Target target = PlantLink(ReplacementName(name), "outside/" + std::string(name));
    Replace(name, "new contents");
    EXPECT_EQ(ReadFile(target.path), target.bytes);
    EXPECT_FALSE(IsLink(name));
    EXPECT_EQ(ReadFile(name), "new contents");
    EXPECT_FALSE(fs::exists(fs::symlink_status(ReplacementName(name))));
  }
}

// A dangling link would have the new file created wherever it points.
TEST_F(FileReplaceTest, ADanglingLinkAtTheNewFilesNameCreatesNothingThroughIt) {
  WriteFile("QUIZALMA.DAT", "old");
  fs::create_symlink(fs::absolute("made-through-link"), ReplacementName("QUIZALMA.DAT"));
  Replace("QUIZALMA.DAT", "new");
  EXPECT_FALSE(fs::exists("made-through-link"));
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), "new");
}

TEST_F(FileReplaceTest, AStaleNewFileFromAKilledRunIsRemovedFirst) {
  WriteFile("QUIZALMA.DAT", "old");
  WriteFile(ReplacementName("QUIZALMA.DAT"), std::string(5000, 'x'));
  Replace("QUIZALMA.DAT", "new");
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), "new");
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"QUIZALMA.DAT"});
}

TEST_F(FileReplaceTest, ADirectoryAtTheNewFilesNameIsRefused) {
  WriteFile("QUIZALMA.DAT", "old");
  fs::create_directory(ReplacementName("QUIZALMA.DAT"));
  EXPECT_EQ(ProgramEndCode([] { Replace("QUIZALMA.DAT", "new"); }), 5);
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), "old");
}

// Node directories sharing one file through links keep sharing it.
TEST_F(FileReplaceTest, ALiveFileThatIsALinkStaysALinkAndItsTargetIsReplaced) {
  fs::create_directories("shared");
  fs::create_directories("node1");
  fs::create_directories("node2");
  WriteFile("shared/QUIZALMA.TOP", "old topics");
  fs::create_symlink("../shared/QUIZALMA.TOP", "node1/QUIZALMA.TOP");
  fs::create_symlink(fs::absolute("shared/QUIZALMA.TOP"), "node2/QUIZALMA.TOP");
  Replace("NODE1\\QUIZALMA.TOP", "from node 1");
  EXPECT_TRUE(IsLink("node1/QUIZALMA.TOP"));
  EXPECT_EQ(ReadFile("node2/QUIZALMA.TOP"), "from node 1");
  Replace("node2/QUIZALMA.TOP", "from node 2");
  EXPECT_TRUE(IsLink("node2/QUIZALMA.TOP"));
  EXPECT_EQ(ReadFile("node1/QUIZALMA.TOP"), "from node 2");
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"node1", "node2", "shared"}));
  EXPECT_EQ(fs::directory_iterator("shared")->path().filename(), "QUIZALMA.TOP");
}

TEST_F(FileReplaceTest, TheReplacedFileKeepsItsModeAndGroup) {
  WriteFile("QUIZALMA.DAT", "old");
  const gid_t group = geteuid() == 0 ? kStrangerGroup : getegid();
  ASSERT_EQ(chown("QUIZALMA.DAT", geteuid(), group), 0);
  ASSERT_EQ(chmod("QUIZALMA.DAT", 0640), 0);
  Replace("QUIZALMA.DAT", "new");
  const struct stat st = StatOf("QUIZALMA.DAT");
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_gid, group);
  EXPECT_EQ(st.st_uid, geteuid());
}

TEST_F(FileReplaceTest, AsRootTheReplacedFileKeepsItsOwnerToo) {
  if (geteuid() != 0) GTEST_SKIP() << "only root gives a file to another user";
  WriteFile("QUIZALMA.DAT", "old");
  ASSERT_EQ(chown("QUIZALMA.DAT", kStranger, kStrangerGroup), 0);
  ASSERT_EQ(chmod("QUIZALMA.DAT", 0604), 0);
  Replace("QUIZALMA.DAT", "new");
  const struct stat st = StatOf("QUIZALMA.DAT");
  EXPECT_EQ(st.st_uid, kStranger);
  EXPECT_EQ(st.st_gid, kStrangerGroup);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

// A shared directory (sticky and open to all, as /tmp) holding a link owned
// by a user who is neither this process's nor the directory's.
TEST_F(FileReplaceTest, ALinkOfAnotherUserInASharedDirectoryIsRefusedAndNothingIsTouched) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes a link owned by another user";
  fs::create_directory("shared");
  ASSERT_EQ(chmod("shared", 01777), 0);
  WriteFile("secret", "secret\n");
  fs::create_symlink(fs::absolute("secret"), "shared/QUIZALMA.TOP");
  ASSERT_EQ(lchown("shared/QUIZALMA.TOP", kStranger, kStrangerGroup), 0);
  EXPECT_EQ(ProgramEndCode([] { Replace("shared/QUIZALMA.TOP", "topics"); }), 5);
  EXPECT_EQ(ReadFile("secret"), "secret\n");
  EXPECT_TRUE(IsLink("shared/QUIZALMA.TOP"));
  EXPECT_EQ(fs::read_symlink("shared/QUIZALMA.TOP"), fs::absolute("secret"));
  EXPECT_EQ(std::distance(fs::directory_iterator("shared"), fs::directory_iterator()), 1);
}

// The same link is followed when the directory's owner made it.
TEST_F(FileReplaceTest, ALinkOfTheDirectorysOwnerIsFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes files owned by another user";
  fs::create_directory("node");
  ASSERT_EQ(chown("node", kStranger, kStrangerGroup), 0);
  WriteFile("shared.top", "old");
  fs::create_symlink(fs::absolute("shared.top"), "node/QUIZALMA.TOP");
  ASSERT_EQ(lchown("node/QUIZALMA.TOP", kStranger, kStrangerGroup), 0);
  Replace("node/QUIZALMA.TOP", "new");
  EXPECT_EQ(ReadFile("shared.top"), "new");
  EXPECT_TRUE(IsLink("node/QUIZALMA.TOP"));
}

// The month's files replaced as one: links planted at each new file and at
// the commit marker's new file.
TEST_F(FileReplaceTest, AGroupReplaceWritesThroughNoPlantedLink) {
  fs::create_directory("outside");
  const std::string names[] = {"QUIZALMA.CMP", "QUIZALMA.DAT", "QUIZALMA.LOG"};
  std::vector<Target> targets;
  for (const std::string& name : names) {
    WriteFile(name, "old " + name);
    targets.push_back(PlantLink(ReplacementName(name), "outside/" + name));
  }
  targets.push_back(PlantLink(ReplacementName("QUIZALMA.MCM"), "outside/marker"));
  const std::string data = "new";
  FileGroupMember files[3];
  for (int i = 0; i < 3; ++i) files[i] = {names[i], Bytes(data), data.size()};
  ReplaceFileGroup(files, 3, "QUIZALMA.MCM");
  for (const Target& target : targets) EXPECT_EQ(ReadFile(target.path), target.bytes) << target.path;
  for (const std::string& name : names) {
    EXPECT_FALSE(IsLink(name)) << name;
    EXPECT_EQ(ReadFile(name), "new") << name;
  }
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"QUIZALMA.CMP", "QUIZALMA.DAT", "QUIZALMA.LOG", "outside"}));
}

// A group whose files are links to shared files: recovery after a crash finds
// the new files beside the targets, where the replacement wrote them.
TEST_F(FileReplaceTest, AGroupOfLinkedFilesIsRecoveredBesideItsTargets) {
  fs::create_directory("shared");
  const std::string names[] = {"QUIZALMA.CMP", "QUIZALMA.DAT"};
  for (const std::string& name : names) {
    WriteFile("shared/" + name, "old");
    fs::create_symlink("shared/" + name, name);
  }
  const std::string data = "new";
  WriteReplacement(names[0], Bytes(data), data.size());
  WriteReplacement(names[1], Bytes(data), data.size());
  WriteFile("QUIZALMA.MCM", "");  // the crash came after the marker
  const std::string_view views[] = {names[0], names[1]};
  EXPECT_EQ(RecoverFileGroup(views, 2, "QUIZALMA.MCM"), FileGroupRecovery::Finished);
  for (const std::string& name : names) {
    EXPECT_TRUE(IsLink(name));
    EXPECT_EQ(ReadFile("shared/" + name), "new");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator("shared"), fs::directory_iterator()), 2);
}

// The same rules for an ordinary user, in a directory of his own.
TEST_F(FileReplaceTest, AnOrdinaryUserWritesThroughNoPlantedLinkAndFollowsHisOwn) {
  fs::create_directory("outside");
  WriteFile("QUIZALMA.DAT", "old");
  const Target planted = PlantLink(ReplacementName("QUIZALMA.DAT"), "outside/secret");
  WriteFile("outside/shared.top", "old");
  fs::create_symlink(fs::absolute("outside/shared.top"), "QUIZALMA.TOP");
  if (geteuid() == 0) {
    for (const char* name : {".", "QUIZALMA.DAT", "outside", "outside/shared.top"})
      ASSERT_EQ(chown(name, kNobody, kNoGroup), 0) << name;
    ASSERT_EQ(lchown("QUIZALMA.TOP", kNobody, kNoGroup), 0);
  }
  ASSERT_EQ(chmod("QUIZALMA.DAT", 0640), 0);
  const int code = RunInChild(
      [] {
        if (geteuid() == 0) return 98;
        Replace("QUIZALMA.DAT", "new data");
        Replace("QUIZALMA.TOP", "new topics");
        return 0;
      },
      {.ordinaryUser = true});
  if (code == 98) GTEST_SKIP() << "cannot run as an ordinary user";
  ASSERT_EQ(code, 0);
  EXPECT_EQ(ReadFile(planted.path), planted.bytes);
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), "new data");
  EXPECT_EQ(StatOf("QUIZALMA.DAT").st_mode & 07777, 0640u);
  EXPECT_TRUE(IsLink("QUIZALMA.TOP"));
  EXPECT_EQ(ReadFile("outside/shared.top"), "new topics");
}

// An ordinary user in a shared directory meets a link that another user
// (not the directory's owner) planted at the live name.
TEST_F(FileReplaceTest, AnOrdinaryUserIsRefusedAStrangersLinkInASharedDirectory) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes a link owned by another user";
  fs::create_directory("shared");
  ASSERT_EQ(chmod("shared", 01777), 0);
  WriteFile("victim", "victim's\n");
  ASSERT_EQ(chown("victim", kNobody, kNoGroup), 0);
  fs::create_symlink(fs::absolute("victim"), "shared/QUIZALMA.CFG");
  ASSERT_EQ(lchown("shared/QUIZALMA.CFG", kStranger, kStrangerGroup), 0);
  const int code = RunInChild(
      [] {
        if (geteuid() == 0) return 98;
        return ProgramEndCode([] { Replace("shared/QUIZALMA.CFG", "config"); });
      },
      {.ordinaryUser = true});
  if (code == 98) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(code, 5);
  EXPECT_EQ(ReadFile("victim"), "victim's\n");
  EXPECT_TRUE(IsLink("shared/QUIZALMA.CFG"));
  EXPECT_EQ(std::distance(fs::directory_iterator("shared"), fs::directory_iterator()), 1);
}

}  // namespace
