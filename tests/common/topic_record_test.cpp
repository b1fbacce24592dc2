/*
 * Pins the byte layout of a topic record and the rules of its accessors. A record is a name, a
 * question count and 120 question slots of 211 bytes, 25343 bytes in all, with texts stored as a
 * length byte and then the characters. Tests compare the accessors with raw bytes at offsets
 * worked out here, so a reader and a writer that shift together are still caught. The last test
 * writes whole topics to a file and reads one back.
 */
#include "common/topic_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "files/record_file.h"
#include "tests/doubles/pc_testing.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/topic_file_writer.h"

namespace {
// The name's length byte, its 21 characters and the count byte come first: 1 + 21 + 1 = 23.
// Question 1 therefore starts at 234.
constexpr size_t kQuestion0 = 23;
constexpr size_t QuestionStart(int q) { return kQuestion0 + 211 * size_t(q); }

// std::copy checks no bounds, so neither list may be longer than the array it fills.
QuestionText Question(uint8_t kind, std::initializer_list<std::string> lines,
                      std::initializer_list<std::string> choices = {}) {
  QuestionText question;
  question.kind = kind;
  std::copy(lines.begin(), lines.end(), question.lines);
  std::copy(choices.begin(), choices.end(), question.choices);
  return question;
}

// The fill byte stands for old contents: with a value other than 0, a field that was not written
// or was read at a wrong offset shows up.
std::unique_ptr<Topic> FreshTopic(uint8_t fill) {
  auto topic = std::make_unique<Topic>();
  std::memset(topic->bytes, fill, sizeof topic->bytes);
  return topic;
}

TEST(TopicRecord, ClearLeavesAnUnnamedTopicWithoutQuestions) {
  auto topic = FreshTopic(0xEE);
  TopicClear(*topic);
  EXPECT_EQ(TopicName(*topic), "");
  EXPECT_EQ(TopicQuestionCount(*topic), 0);
}

TEST(TopicRecord, NameOf21CharactersFillsBytes1To21AndLeavesTheCountAt22) {
  auto topic = FreshTopic(0);
  // Set before the name, so that a name running over its 21 characters would destroy the 7 at byte
  // 22.
  SetTopicQuestionCount(*topic, 7);
  SetTopicName(*topic, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(topic->bytes[0], 21);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(topic->bytes + 1), 21), "ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(topic->bytes[22], 7);
  EXPECT_EQ(TopicName(*topic), "ABCDEFGHIJKLMNOPQRSTU");
}

TEST(TopicRecord, FourthLineOf30CharactersEndsAt123AndTheKindFollowsAt124) {
  auto topic = FreshTopic(0);
  const std::string line(30, 'L');
  SetQuestionKind(*topic, 1, kKindMultipleChoice);
  SetQuestionLine(*topic, 1, 3, line + "cut");
  const uint8_t* q = topic->bytes + QuestionStart(1);
  EXPECT_EQ(q[93], 30);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(q + 94), 30), line);
  EXPECT_EQ(q[124], kKindMultipleChoice);
  EXPECT_EQ(QuestionLine(*topic, 1, 3), line);
}

TEST(TopicRecord, ReadsEveryFieldAtItsOffsetFromBytesWrittenByHand) {
  auto topic = FreshTopic(0xEE);
  // The last question, so the highest offsets are covered and its end, 25132 + 211, must be the
  // record's size.
  uint8_t* q = topic->bytes + QuestionStart(119);
  const char* texts[] = {"\x02L1", "\x02L2", "\x02L3", "\x02L4"};
  for (int i = 0; i < 4; ++i) std::memcpy(q + 31 * i, texts[i], 3);
  q[124] = 1;
  q[125] = 'T';
  q[126] = 'C';
  // The literals are split because a hex escape takes in all hex digits that follow: "\x01A" would
  // be one character. The last choice has the full 20 characters (14h) and ends with the question,
  // at 190 + 1 + 20 = 211.
  const char* choices[] = {"\x01" "A", "\x02" "BB", "\x03" "CCC", "\x14" "DDDDDDDDDDDDDDDDDDDD"};
  const size_t offsets[] = {127, 148, 169, 190};
  for (int i = 0; i < 4; ++i) std::memcpy(q + offsets[i], choices[i], std::strlen(choices[i]));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(QuestionLine(*topic, 119, i), std::string(texts[i] + 1));
  EXPECT_EQ(QuestionKind(*topic, 119), 1);
  EXPECT_EQ(QuestionTrueFalse(*topic, 119), 'T');
  EXPECT_EQ(QuestionCorrectChoice(*topic, 119), 'C');
  for (int i = 0; i < 4; ++i) EXPECT_EQ(QuestionChoice(*topic, 119, i), std::string(choices[i] + 1));
  EXPECT_EQ(QuestionStart(119) + 211, sizeof(Topic));
}

TEST(TopicRecord, AddsATrueFalseQuestionWithItsLetterAt125) {
  auto topic = FreshTopic(0);
  QuestionText question = Question(kKindTrueFalse, {"The sky", "is green."});
  question.trueFalse = 'F';
  TopicAddQuestion(*topic, question);
  EXPECT_EQ(TopicQuestionCount(*topic), 1);
  EXPECT_EQ(topic->bytes[QuestionStart(0) + 124], 2);
  EXPECT_EQ(topic->bytes[QuestionStart(0) + 125], 0x46);
  EXPECT_EQ(QuestionLine(*topic, 0, 1), "is green.");
}

TEST(TopicRecord, AddsAFillInAnswerWithOnlyTheLettersAToZUpperCased) {
  auto topic = FreshTopic(0);
  QuestionText choice = Question(kKindMultipleChoice, {"Q1"}, {"one", "two", "three", "four"});
  choice.correctChoice = 'B';
  TopicAddQuestion(*topic, choice);
  // A fill-in answer is kept in choice 0. Byte 82h is no letter from a to z and stays, and the
  // length byte at 127 counts it as one of 13.
  TopicAddQuestion(*topic, Question(kKindFillIn, {"Q2"}, {"st. \x82lmo 42-b"}));
  EXPECT_EQ(TopicQuestionCount(*topic), 2);
  EXPECT_EQ(QuestionChoice(*topic, 0, 0), "one");  // choices keep their case
  EXPECT_EQ(QuestionCorrectChoice(*topic, 0), 'B');
  EXPECT_EQ(QuestionChoice(*topic, 1, 0), "ST. \x82LMO 42-B");
  EXPECT_EQ(topic->bytes[QuestionStart(1) + 127], 13);
}

TEST(TopicRecord, IgnoresAQuestionBeyondThe120th) {
  auto topic = FreshTopic(0);
  // The count byte could go higher, but there is no slot for another question; the comparison
  // covers the count too.
  SetTopicQuestionCount(*topic, 120);
  const auto before = std::make_unique<Topic>(*topic);
  TopicAddQuestion(*topic, Question(kKindFillIn, {"extra"}, {"x"}));
  EXPECT_EQ(std::memcmp(topic->bytes, before->bytes, sizeof(Topic)), 0);
}

TEST(TopicRecord, IndicesOutsideTheRecordReadEmptyAndWriteNothing) {
  // 'x' is not 0, so a kind of 0 can't have come from the record's bytes.
  auto topic = FreshTopic('x');
  const auto before = std::make_unique<Topic>(*topic);
  for (int q : {-1, 120, 200}) {
    SetQuestionKind(*topic, q, 3);
    SetQuestionLine(*topic, q, 0, "text");
    SetQuestionChoice(*topic, q, 0, "text");
    EXPECT_EQ(QuestionKind(*topic, q), 0);
    EXPECT_EQ(QuestionLine(*topic, q, 0), "");
  }
  SetQuestionLine(*topic, 0, 4, "text");
  SetQuestionChoice(*topic, 0, -1, "text");
  EXPECT_EQ(QuestionChoice(*topic, 0, 4), "");
  EXPECT_EQ(std::memcmp(topic->bytes, before->bytes, sizeof(Topic)), 0);
}

TEST(TopicFile, WritesTheTopicsAsAPlainSequenceOfRecords) {
  // A plain TEST has no fixture, so it resets the test double itself.
  PcTestReset();
  ScratchDir scratch;
  auto topics = std::make_unique<Topic[]>(2);
  for (int i = 0; i < 2; ++i) TopicClear(topics[i]);
  SetTopicName(topics[0], "History");
  SetTopicName(topics[1], "Science");
  WriteTopicFile(kTopicFileName, topics.get(), 2);
  EXPECT_EQ(std::filesystem::file_size(kTopicFileName), 2u * 25343);
  EXPECT_EQ(RecordCount(kTopicFileName, TopicLayout::RecordSize), 2);
  auto back = std::make_unique<Topic>();
  ReadRecord(kTopicFileName, TopicLayout::RecordSize, 1, back->bytes);
  EXPECT_EQ(std::memcmp(back->bytes, topics[1].bytes, sizeof(Topic)), 0);
  // A count of 0 empties the existing file but does not remove it.
  WriteTopicFile(kTopicFileName, topics.get(), 0);
  EXPECT_EQ(std::filesystem::file_size(kTopicFileName), 0u);
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{kTopicFileName});
}
}  // namespace
