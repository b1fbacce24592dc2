// The data files as an ordinary user meets them: one that is there but cannot
// be opened is an error and stays as it is, and files that are only read are
// read from a read-only install.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <vector>
#include <string>

#include "game/bulletins.h"
#include "game/data_files.h"
#include "game/rollover.h"
#include "game/standings.h"
#include "game/topics.h"
#include "pc/keyboard.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/game/player_files.h"
#include "tests/game/topic_fixture.h"
#include "tests/support/child_work.h"

namespace {

constexpr int kAccessDeniedEnd = 100 + 5;

std::vector<std::string> ScratchNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
  return names;
}

class UnopenableDataFile : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    TestDoorLocal();
    WritePlayerFile({{"ANN", 30, 3, 18, 6, 75.0}, {"BOB", 29, 2, 4, 6, 40.0}});
    ChampionsRecord champions;
    InitChampionsRecord(champions);
    SetRecordName(champions, "ANN");
    WriteChampionsFile(champions);
    WriteMonthLogFile("November", 30, 8);  // the fake clock's month is December
    for (const char* name : {"QUIZALMA.DAT", "QUIZALMA.CMP", "QUIZALMA.LOG"}) before[name] = ReadFile(name);
  }
  ScratchDir dir;
  std::map<std::string, std::string> before;
};

// Taken for missing, the file would be recreated: every player gone, the
// record holder "Nobody", or a new month log that skips the month change.
TEST_P(UnopenableDataFile, EndsWithAccessDeniedAndNoFileIsTouched) {
  ASSERT_EQ(chmod(GetParam(), 0), 0);
  const int code = RunInChild([] {
    PrepareDataFiles();
    MonthlyCheck();
    return 0;
  }, {.ordinaryUser = true});
  chmod(GetParam(), 0644);
  EXPECT_EQ(code, kAccessDeniedEnd);
  for (const auto& [name, bytes] : before) EXPECT_EQ(ReadFile(name), bytes) << name;
  EXPECT_FALSE(HostFileExists("QUIZALMA")) << "no maintenance begun";
}

INSTANTIATE_TEST_SUITE_P(EachFile, UnopenableDataFile,
                         ::testing::Values("QUIZALMA.DAT", "QUIZALMA.CMP", "QUIZALMA.LOG"));

TEST(ReadOnlyFiles, TheTopicsRankingCardAndBulletinsReadThemWithoutWriting) {
  PlayFixture game;
  WriteTopics(NumberedTopics(2));
  WritePlayerFile({{"ANN", 16, 3, 18, 6, 75.0}, {"JOHN DOE", 16, 1, 4, 6, 40.0}});
  for (const std::string& name : ScratchNames()) chmod(name.c_str(), 0666);  // the door's own
  ASSERT_EQ(chmod("QUIZALMA.TOP", 0444), 0);
  ASSERT_EQ(chmod("QUIZALMA.DAT", 0444), 0);
  const int code = RunInChild([] {
    if (CheckTopicFile() != TopicFileStatus::Ready) return 1;
    BuildTopicList();
    if (!LoadTopic(1) || TopicName(*Game.CurrentTopic) != "Topic 1") return 2;
    PlayerRecord found;
    int index = -1;
    if (!FindPlayer("JOHN DOE", found, index) || index != 1) return 3;
    if (BuildStandings(true).size() != 2) return 4;
    KeyboardTestType("x");  // the card's "Press Any Key"
    ShowScoreCard();
    WriteBulletins();
    return 0;
  }, {.ordinaryUser = true});
  EXPECT_EQ(code, 0);
  EXPECT_NE(ReadFile("QUIZASCI.BBS").find("ANN"), std::string::npos);
}

}  // namespace
