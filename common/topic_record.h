#pragma once
// The topic file "QUIZALMA.TOP": a plain sequence of Topic records.
//
// Topic (25343 bytes)            Question (211 bytes, at topic offset 23 + 211 q)
//   0  name, string of 21          0  line 1, string of 30
//  22  question count (byte)      31  line 2, string of 30
//  23  120 questions              62  line 3, string of 30
//                                 93  line 4, string of 30
//                                124  kind: 1 choice, 2 true/false, 3 fill in
//                                125  true/false answer "T"/"F"
//                                126  correct choice "A"-"D"
//                                127  choice A (fill-in answer), string of 20
//                                148  choice B, 169 choice C, 190 choice D
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace TopicLayout {
constexpr size_t RecordSize = 25343, Name = 0, NameMax = 21, QuestionCount = 22, Questions = 23;
constexpr int MaxQuestions = 120;
}  // namespace TopicLayout
namespace QuestionLayout {
constexpr size_t RecordSize = 211, Lines = 0, LineStride = 31, LineMax = 30, Kind = 124,
                 TrueFalse = 125, CorrectChoice = 126, Choices = 127, ChoiceStride = 21,
                 ChoiceMax = 20;
}  // namespace QuestionLayout

constexpr uint8_t kKindMultipleChoice = 1, kKindTrueFalse = 2, kKindFillIn = 3;
constexpr const char* kTopicFileName = "QUIZALMA.TOP";

struct Topic {
  uint8_t bytes[TopicLayout::RecordSize];
};
static_assert(sizeof(Topic) == 25343);
static_assert(TopicLayout::Questions + TopicLayout::MaxQuestions * QuestionLayout::RecordSize ==
              TopicLayout::RecordSize);

void TopicClear(Topic& topic);  // empty name, no questions
std::string TopicName(const Topic& topic);
void SetTopicName(Topic& topic, std::string_view name);
uint8_t TopicQuestionCount(const Topic& topic);  // raw byte; the game reads it signed
void SetTopicQuestionCount(Topic& topic, uint8_t count);

// Question q (0-119) of the topic; line 0-3, choice 0-3 (A-D). An index
// outside these reads as empty (0) and is not written.
std::string QuestionLine(const Topic& topic, int q, int line);
uint8_t QuestionKind(const Topic& topic, int q);
uint8_t QuestionTrueFalse(const Topic& topic, int q);
uint8_t QuestionCorrectChoice(const Topic& topic, int q);
std::string QuestionChoice(const Topic& topic, int q, int choice);
void SetQuestionLine(Topic& topic, int q, int line, std::string_view text);
void SetQuestionKind(Topic& topic, int q, uint8_t kind);
void SetQuestionTrueFalse(Topic& topic, int q, uint8_t letter);
void SetQuestionCorrectChoice(Topic& topic, int q, uint8_t letter);
void SetQuestionChoice(Topic& topic, int q, int choice, std::string_view text);

// A small writer for tests and tools: builds topics question by question.
struct QuestionText {
  std::string lines[4];
  uint8_t kind = 0;
  uint8_t trueFalse = 0;      // kind 2
  uint8_t correctChoice = 0;  // kind 1
  std::string choices[4]; // kind 1; choices[0] is the answer of kind 3 (stored upper-cased)
};
// Appends a question to the topic (ignored when it already holds 120).
void TopicAddQuestion(Topic& topic, const QuestionText& question);
