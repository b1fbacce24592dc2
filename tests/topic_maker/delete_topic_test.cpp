// Deleting a topic: the records that stay, byte for byte, the confirmation,
// and a topic file that is never missing or cut.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/topic_maker/editor_script.h"

namespace {

std::vector<Topic> Topics(int count) {
  std::vector<Topic> topics;
  for (int i = 0; i < count; ++i) topics.push_back(TestTopic("Topic " + std::to_string(i), 1 + i));
  return topics;
}

struct DeleteCase {
  const char* what;
  int count;
  std::string pick;  // keys in the picker before Enter
  int deleted;
};

TEST(DeleteTopic, EveryOtherRecordStaysInOrderByteForByte) {
  const std::vector<DeleteCase> cases = {
      {"the first of three", 3, "", 0},
      {"the middle of three", 3, "2", 1},
      {"the last of five", 5, "2222", 4},
      {"the only one", 1, "", 0},
      {"the tenth, on the second page", 12, "+2", 10},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    WriteTopics(Topics(c.count));
    WriteFile("TEMP.TOP", std::string(3 * TopicLayout::RecordSize, 'x'));  // from an earlier run
    EditorScript run;
    std::string confirm;
    run.Keys("4" + c.pick + "\r").Check([&] { confirm = LocalRow(22); }).Keys("\x1b\rq").Keys("Y5");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(confirm, std::string(34, ' ') + "Are You Sure ?");
    std::vector<Topic> expected = Topics(c.count);
    expected.erase(expected.begin() + c.deleted);
    const std::vector<Topic> topics = ReadTopics();
    ASSERT_EQ(topics.size(), expected.size());
    for (size_t i = 0; i < topics.size(); ++i) EXPECT_EQ(TopicBytes(topics[i]), TopicBytes(expected[i])) << i;
    EXPECT_EQ(ReadFile(kTopicFileName).size(), expected.size() * TopicLayout::RecordSize);
    EXPECT_FALSE(HostFileExists("TEMP.TOP"));
  }
}

TEST(DeleteTopic, NoKeepsTheFileAsItWas) {
  for (const char* no : {"N", "n"}) {
    ScratchDir dir;
    WriteTopics(Topics(2));
    const std::string before = ReadFile(kTopicFileName);
    EditorScript run;
    run.Keys(std::string("4\r") + no + "5");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(ReadFile(kTopicFileName), before);
    EXPECT_FALSE(HostFileExists("TEMP.TOP"));
  }
}

// What happened to QUIZALMA.TOP in the directory, as the kernel reports it:
// "deleted" when the name was removed, "replaced" when a file was renamed to it.
std::string TopicFileEvents(int watch) {
  std::string events;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = read(watch, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && std::string(event->name) == kTopicFileName) {
        if (event->mask & IN_DELETE) events += "deleted ";
        if (event->mask & IN_MOVED_TO) events += "replaced ";
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return events;
}

// A game node that lists topics meanwhile finds the old file or the new one.
TEST(DeleteTopic, TheTopicFileIsReplacedInOneStepAndNeverMissing) {
  ScratchDir dir;
  WriteTopics(Topics(4));
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, ".", IN_DELETE | IN_MOVED_TO), 0);
  EditorScript run;
  run.Keys("42\ry5");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(TopicFileEvents(watch), "replaced ");
  close(watch);
  EXPECT_EQ(ReadTopics().size(), 3u);
}

TEST(DeleteTopic, AFailureBeforeTheRenameLeavesTheTopicFileUntouched) {
  ScratchDir dir;
  WriteTopics(Topics(3));
  const std::string before = ReadFile(kTopicFileName);
  std::filesystem::create_directory("TEMP.TOP");  // cannot be created as a file
  EditorScript run;
  run.Keys("4\ry");
  EXPECT_EQ(run.Run(), 5);
  EXPECT_EQ(ReadFile(kTopicFileName), before);
  EXPECT_NE(LocalFind(LocalCursorRow() - 1, "I/O error 5"), 0);
}

// A link planted at the copy's name by whoever may write the directory: the
// file it points at is never written, and the topic file stays a plain file.
TEST(DeleteTopic, ALinkPlantedAtTheCopysNameIsNotWrittenThrough) {
  ScratchDir dir;
  WriteTopics(Topics(3));
  WriteFile("secret", "secret\n");
  std::filesystem::create_symlink(std::filesystem::absolute("secret"), "TEMP.TOP");
  EditorScript run;
  run.Keys("4\ry5");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(ReadFile("secret"), "secret\n");
  EXPECT_FALSE(std::filesystem::is_symlink(kTopicFileName));
  EXPECT_EQ(ReadTopics().size(), 2u);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{kTopicFileName, "secret"}));
}

// Node directories that share one topic file through links keep sharing it,
// whichever of the topic maker's saves rewrites it.
TEST(DeleteTopic, ALinkedTopicFileStaysALinkToTheSharedFile) {
  for (const char* keys : {"4\ry5", "32\r11\r\x1byy5"}) {  // delete, edit
    SCOPED_TRACE(keys);
    ScratchDir dir;
    WriteTopics(Topics(3));
    std::filesystem::create_directory("shared");
    std::filesystem::rename(kTopicFileName, "shared/QUIZALMA.TOP");
    std::filesystem::create_symlink("shared/QUIZALMA.TOP", kTopicFileName);
    EditorScript run;
    run.Keys(keys);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(kTopicFileName));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{kTopicFileName, "shared"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("shared"),
                            std::filesystem::directory_iterator()), 1);
  }
}

}  // namespace
