// The game's rewrites (the month's maintenance, the bulletins) in node
// directories that others may write to or that share files through links:
// nothing is written through a link planted at a new file's name, and a
// shared file stays shared.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/bulletins.h"
#include "game/data_files.h"
#include "game/rollover.h"
#include "game/state.h"
#include "tests/game/player_files.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The names a month change rewrites, held once so that planting, linking and checking go over the
// same set.
const char* const kMonthFiles[] = {"QUIZALMA.CMP", "QUIZALMA.DAT", "QUIZALMA.LOG"};

class ReplacedFiles : public ::testing::Test {
 protected:
  void SetUp() override { TestDoorLocal(); }  // the fake clock: Wednesday 2026-12-16
  // November's files, so that the start runs the month's maintenance.
  static void WriteNovember() {
    WritePlayerFile({{"ANN", 30, 3, 18, 6, 75.0}});
    ChampionsRecord champions;
    InitChampionsRecord(champions);
    WriteChampionsFile(champions);
    WriteMonthLogFile("November", 30, 2);
  }
  static void Maintain() {
    // The preparation comes first, as at a start; its result is ignored because these tests look
    // only at the files left behind.
    PrepareDataFiles();
    MonthlyCheck();
  }
  ScratchDir dir;
};

void PlantLink(const std::string& name, const std::string& target) {
  WriteFile(target, "secret\n");
  fs::create_symlink(fs::absolute(target), name);
}

size_t Entries(const char* directory) {
  return size_t(std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

TEST_F(ReplacedFiles, TheMonthsMaintenanceWritesThroughNoPlantedLink) {
  WriteNovember();
  fs::create_directory("outside");
  for (const char* name : kMonthFiles) PlantLink(std::string(name) + ".NEW", std::string("outside/") + name);
  PlantLink("QUIZALMA.MNT.NEW", "outside/marker");
  Maintain();
  for (const auto& entry : fs::directory_iterator("outside"))
    EXPECT_EQ(ReadFile(entry.path().string()), "secret\n") << entry.path();
  // symlink_status looks at the name itself, so a planted link renamed into place would fail here,
  // though reading through it would still work.
  for (const char* name : kMonthFiles) EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name))) << name;
  EXPECT_EQ(LogMonthName(StoredLog()), "December");
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), "");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"QUIZALMA.CMP", "QUIZALMA.DAT", "QUIZALMA.LOG",
                                                   "QUIZALMA.RLK", "outside"}));
}

// Node directories sharing one set of files through links.
TEST_F(ReplacedFiles, FilesSharedThroughLinksStayShared) {
  fs::create_directory("shared");
  fs::create_directory("node");
  // The file helpers use fixed relative names, so the working directory decides where November's
  // files land.
  fs::current_path("shared");
  WriteNovember();
  fs::current_path("../node");
  for (const char* name : kMonthFiles) fs::create_symlink(std::string("../shared/") + name, name);
  Maintain();
  // Renaming a new file over the name in node would turn the link into a regular file and leave
  // shared in November.
  for (const char* name : kMonthFiles) EXPECT_TRUE(fs::is_symlink(name)) << name;
  EXPECT_EQ(LogMonthName(StoredLog()), "December");
  fs::current_path("..");
  EXPECT_EQ(Entries("shared"), 3u);
}

TEST_F(ReplacedFiles, TheBulletinsAreWrittenThroughNoPlantedLinkAndStayShared) {
  GameDate.Month = 12;
  GameDate.MonthName = "December";
  fs::create_directory("outside");
  fs::create_directory("board");
  WriteFile("board/SCORES.ASC", "old");
  fs::create_symlink("board/SCORES.ASC", "SCORES.ASC");
  GameSettings.AnsiBulletinPath = "SCORES.ANS";
  GameSettings.AsciiBulletinPath = "SCORES.ASC";
  PlantLink("SCORES.ANS.NEW", "outside/ansi");
  // This one stands in board, beside the file the SCORES.ASC link leads to, while the ANSI one
  // stands beside its bulletin's own name.
  PlantLink("board/SCORES.ASC.NEW", "outside/ascii");
  ChampionsRecord champions;
  InitChampionsRecord(champions);
  WriteChampionsFile(champions);
  WritePlayerFile({{"ANN", 30, 3, 18, 6, 75.0}});
  WriteBulletins();
  EXPECT_EQ(ReadFile("outside/ansi"), "secret\n");
  EXPECT_EQ(ReadFile("outside/ascii"), "secret\n");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("SCORES.ANS")));
  EXPECT_TRUE(fs::is_symlink("SCORES.ASC"));
  EXPECT_NE(ReadFile("board/SCORES.ASC").find("ANN"), std::string::npos);
  // Only SCORES.ASC remains: the planted link is gone and no new file is left over.
  EXPECT_EQ(Entries("board"), 1u);
}

}  // namespace
