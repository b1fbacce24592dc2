/*
 * Builds one valid topic record with the topic functions, damages chosen bytes of it, and compares
 * the checker's first message word for word. GoodRecord supplies the bytes, Problems runs the
 * checker on them under the fixed name Q.TOP, and the table of broken cases starts from a fresh
 * record each time. The byte offsets are written out as numbers, so they depend on the order in
 * which GoodRecord adds its three questions. The last two tests cover file size limits and bytes
 * that the checker must ignore.
 */
#include "common/topic_file_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/topics/topic_source.h"

namespace {

constexpr size_t kRecord = 25343;
// Questions count from 0 here but from 1 in the messages: Q(1) = 234 is the start of question 2.
constexpr size_t Q(int q) { return 23 + 211 * size_t(q); }

// A record that keeps every rule: a choice, a true/false and a fill-in question.
std::string GoodRecord() {
  auto topic = std::make_unique<Topic>();
  TopicClear(*topic);
  SetTopicName(*topic, "Good");
  QuestionText mc{};
  mc.kind = kKindMultipleChoice;
  mc.correctChoice = 'C';
  mc.lines[0] = "Which?";
  for (int i = 0; i < 4; ++i) mc.choices[i] = std::string(1, char('w' + i));
  // The order of the three adds fixes the slots: the choice question at Q(0), true/false at Q(1),
  // fill-in at Q(2).
  TopicAddQuestion(*topic, mc);
  QuestionText tf{};
  tf.kind = kKindTrueFalse;
  tf.trueFalse = 'F';
  tf.lines[0] = "True?";
  TopicAddQuestion(*topic, tf);
  QuestionText fill{};
  fill.kind = kKindFillIn;
  fill.lines[0] = "Say it";
  fill.choices[0] = "IT 2";
  TopicAddQuestion(*topic, fill);
  // The length is passed because the record holds zero bytes, at which a plain C string would end.
  return std::string(reinterpret_cast<const char*>(topic->bytes), kRecord);
}

std::vector<std::string> Problems(const std::string& bytes) {
  std::vector<std::string> problems;
  CheckTopicFile("Q.TOP", bytes, problems);
  return problems;
}

// A name length of 22 is shown cut to the 21 bytes of the field: the 4 letters of Good and 17 zero
// bytes, hence Replacements(17).
std::string Replacements(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "\xEF\xBF\xBD";  // U+FFFD for each zero byte shown
  return text;
}

struct BrokenCase {
  const char* what;
  std::function<void(std::string&)> damage;
  std::string problem;
};

TEST(TopicFileCheck, AFileThatKeepsTheRulesHasNoProblems) {
  EXPECT_TRUE(Problems("").empty()) << "an empty file holds no topics";
  EXPECT_TRUE(Problems(GoodRecord() + GoodRecord()).empty());
}

TEST(TopicFileCheck, ReportsEachBrokenRuleOfARecord) {
  const std::string at = "Q.TOP: topic 1 \"Good\"";
  const BrokenCase cases[] = {
      {"count", [](std::string& b) { b[22] = char(121); },
       at + ": question count 121 is above 120"},
      {"no questions", [](std::string& b) { b[22] = 0; },
       at + ": no questions (the topic maker never writes such a topic)"},
      {"kind 0", [](std::string& b) { b[Q(1) + 124] = 0; },
       at + ", question 2: kind 0 is outside 1-3"},
      {"kind 4", [](std::string& b) { b[Q(0) + 124] = 4; },
       at + ", question 1: kind 4 is outside 1-3"},
      {"lower case", [](std::string& b) { b[Q(2) + 128] = 'i'; },
       at + ", question 3: fill-in answer \"iT 2\" holds lower-case letters (the game compares "
            "in upper case)"},
      {"tf letter", [](std::string& b) { b[Q(1) + 125] = 't'; },
       at + ", question 2: true/false answer 74h is not T or F"},
      {"choice letter", [](std::string& b) { b[Q(0) + 126] = 'E'; },
       at + ", question 1: correct choice 45h is not A, B, C or D"},
      {"line length", [](std::string& b) { b[Q(0) + 31] = 31; },
       at + ", question 1: line 2 length 31 is above 30"},
      {"choice length", [](std::string& b) { b[Q(0) + 190] = 21; },
       at + ", question 1: choice D length 21 is above 20"},
      {"control byte", [](std::string& b) { b[Q(0) + 3] = 0x1B; },
       at + ", question 1: line 1 holds the control byte 1Bh"},
      {"name length", [](std::string& b) { b[0] = 22; },
       "Q.TOP: topic 1 \"Good" + Replacements(17) + "\": name length 22 is above 21"},
  };
  for (const BrokenCase& c : cases) {
    // A new record for each case keeps one damage from adding to the next.
    std::string bytes = GoodRecord();
    c.damage(bytes);
    std::vector<std::string> problems = Problems(bytes);
    ASSERT_FALSE(problems.empty()) << c.what;
    // Only the first message counts, so a case still passes when its damage brings on further
    // ones.
    EXPECT_EQ(problems.front(), c.problem) << c.what;
  }
}

TEST(TopicFileCheck, ReportsACutRecordAndMoreThan40Topics) {
  EXPECT_EQ(Problems(GoodRecord() + "xyz").front(),
            "Q.TOP: size 25346 bytes is not a whole number of 25343-byte topic records "
            "(1 whole, 3 bytes over)");
  // Forty records must pass and one more must fail, which pins the limit from both sides.
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += GoodRecord();
  EXPECT_TRUE(Problems(forty).empty());
  EXPECT_EQ(Problems(forty + GoodRecord()).front(), "Q.TOP: 41 topics, at most 40");
}

TEST(TopicFileCheck, UnusedFieldsAndSlotsMayHoldAnything) {
  std::string bytes = GoodRecord();
  bytes[Q(0) + 125] = 'x';         // true/false answer of a choice question
  bytes[Q(1) + 126] = 'q';         // correct choice of a true/false question
  bytes[Q(1) + 127] = char(200);   // choice A of a true/false question
  bytes[Q(2) + 148] = char(99);    // choice B of a fill-in question
  bytes[Q(0) + 10] = 0x07;         // behind the end of line 1
  // The record counts 3 questions, so slot 3 is the first unused one.
  std::memset(bytes.data() + Q(3), 0xEE, 211);  // an unused slot
  EXPECT_TRUE(Problems(bytes).empty());
}

}  // namespace
