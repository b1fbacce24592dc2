// The topic maker killed with SIGKILL at random moments of its writes to the
// topic file (a topic rewritten in place, one appended, one deleted through
// a copy): the file is always there, holds whole records only, and each is
// a topic as it was or as it was being written. QUIZ_CRASH_RUNS sets the
// number of kills (30 by default).
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "tests/support/child_work.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/topic_file_writer.h"
#include "topic_maker/topic_file.h"

namespace {

constexpr int kStartTopics = 5, kOperations = 60;

// Topic id in version v: its name and every question say which.
Topic Version(int id, int version) {
  Topic topic;
  TopicClear(topic);
  const std::string tag = std::to_string(id) + " v" + std::to_string(version);
  SetTopicName(topic, "T" + tag);
  for (int q = 0; q < 40 + id % 7; ++q) {
    QuestionText question;
    question.lines[0] = "Question " + std::to_string(q) + " of " + tag;
    question.kind = kKindTrueFalse;
    question.trueFalse = 'T';
    TopicAddQuestion(topic, question);
  }
  return topic;
}

// Whether the record is some topic's version, whole.
bool IsAVersion(const Topic& topic) {
  const std::string name = TopicName(topic);
  int id = -1, version = -1;
  if (std::sscanf(name.c_str(), "T%d v%d", &id, &version) != 2 || id < 0 || version < 0) return false;
  const Topic expected = Version(id, version);
  return std::memcmp(expected.bytes, topic.bytes, sizeof topic.bytes) == 0;
}

// Rewrites, appends and deletes, as a sysop editing topics does.
int EditTopics() {
  TestDoorLocal();
  int nextId = kStartTopics;
  Topic buffer;
  for (int op = 1; op <= kOperations; ++op) {
    const int count = TopicFileCount();
    if (op % 5 == 0 && count > 2) {
      TopicFileDelete(op % count, buffer);
    } else if (op % 3 == 0 && count < kCreateTopicLimit) {
      TopicFileAppend(Version(nextId++, 0));
    } else {
      Topic topic;
      const int record = op % count;
      TopicFileRead(record, topic);
      int id = 0, version = 0;
      std::sscanf(TopicName(topic).c_str(), "T%d v%d", &id, &version);
      TopicFileRewrite(record, Version(id, version + 1));
    }
  }
  return 0;
}

void WriteStartFile() {
  std::vector<Topic> topics;
  for (int id = 0; id < kStartTopics; ++id) topics.push_back(Version(id, 0));
  WriteTopicFile(kTopicFileName, topics.data(), topics.size());
}

TEST(TopicFileCrash, AKilledTopicMakerLeavesWholeTopicsOldOrNew) {
  const int kills = CrashTestKills();
  ScratchDir dir;
  const long spanUs = ShortestWholeRunUs(WriteStartFile, EditTopics);
  ASSERT_GE(spanUs, 0);

  std::mt19937 random(13);
  int killed = 0;
  for (int run = 0; run < kills && !HasFailure(); ++run) {
    for (const std::string& name : dir.Names()) std::remove(name.c_str());
    WriteStartFile();
    const long delayUs = std::uniform_int_distribution<long>(0, spanUs)(random);
    if (!RunKilledAfter(EditTopics, delayUs)) continue;
    ++killed;
    SCOPED_TRACE("kill " + std::to_string(run) + " after " + std::to_string(delayUs) + " us");
    ASSERT_TRUE(HostFileExists(kTopicFileName));
    const std::string bytes = ReadFile(kTopicFileName);
    EXPECT_EQ(bytes.size() % sizeof(Topic), 0u) << "a cut record, " << bytes.size() << " bytes";
    Topic topic;
    for (size_t at = 0; at + sizeof topic.bytes <= bytes.size(); at += sizeof topic.bytes) {
      std::memcpy(topic.bytes, bytes.data() + at, sizeof topic.bytes);
      EXPECT_TRUE(IsAVersion(topic)) << "record " << at / sizeof topic.bytes << ": " << TopicName(topic);
    }
  }
  std::cout << kills << " runs over " << spanUs << " us of edits, " << killed << " killed" << std::endl;
}

}  // namespace
