/*
 * Reads and writes the fields of a topic record in place, in its byte buffer, by the offsets of
 * the two layout namespaces. Each question accessor checks its indices, finds the question with
 * QuestionAt and then touches one field; strings pass through GetPString and PutPString, which
 * keep them to their room. The setters do not look at the question count, so a filled slot counts
 * as a question once the count covers it, which TopicAddQuestion sees to.
 */
#include "common/topic_record.h"

#include <cstring>

#include "common/pstring.h"
#include "common/text.h"

using namespace TopicLayout;
using namespace QuestionLayout;

// These tie the offsets together: the last string of each run must end right where the next part
// begins, as in 0 + 93 + 1 + 30 = 124 for the lines and the kind.
static_assert(Name + 1 + NameMax == QuestionCount);
static_assert(Lines + 3 * LineStride + 1 + LineMax == Kind);
static_assert(Choices + 3 * ChoiceStride + 1 + ChoiceMax == QuestionLayout::RecordSize);

namespace {
// Indices outside the record read as empty and are not written, so a question
// count or kind taken from a damaged file never reaches past the buffer.
bool ValidQuestion(int q) { return q >= 0 && q < MaxQuestions; }
// Serves lines and choices alike, as a question has four of each.
bool ValidSlot(int i) { return i >= 0 && i < 4; }

// Does no check of its own: ValidQuestion must have passed before the pointer is used.
const uint8_t* QuestionAt(const Topic& topic, int q) {
  return topic.bytes + Questions + size_t(q) * QuestionLayout::RecordSize;
}
uint8_t* QuestionAt(Topic& topic, int q) {
  return topic.bytes + Questions + size_t(q) * QuestionLayout::RecordSize;
}
}  // namespace

void TopicClear(Topic& topic) { std::memset(topic.bytes, 0, sizeof topic.bytes); }

std::string TopicName(const Topic& topic) { return GetPString(topic.bytes + Name, NameMax); }
void SetTopicName(Topic& topic, std::string_view name) {
  PutPString(topic.bytes + Name, NameMax, name);
}
// Not limited to MaxQuestions, so loops over the questions need their own bound.
uint8_t TopicQuestionCount(const Topic& topic) { return topic.bytes[QuestionCount]; }
void SetTopicQuestionCount(Topic& topic, uint8_t count) { topic.bytes[QuestionCount] = count; }

std::string QuestionLine(const Topic& topic, int q, int line) {
  if (!ValidQuestion(q) || !ValidSlot(line)) return {};
  return GetPString(QuestionAt(topic, q) + Lines + size_t(line) * LineStride, LineMax);
}
uint8_t QuestionKind(const Topic& topic, int q) {
  return ValidQuestion(q) ? QuestionAt(topic, q)[Kind] : 0;
}
uint8_t QuestionTrueFalse(const Topic& topic, int q) {
  return ValidQuestion(q) ? QuestionAt(topic, q)[TrueFalse] : 0;
}
uint8_t QuestionCorrectChoice(const Topic& topic, int q) {
  return ValidQuestion(q) ? QuestionAt(topic, q)[CorrectChoice] : 0;
}
// Returns what is stored whatever the kind; for a fill-in question choice 0 is the answer.
std::string QuestionChoice(const Topic& topic, int q, int choice) {
  if (!ValidQuestion(q) || !ValidSlot(choice)) return {};
  return GetPString(QuestionAt(topic, q) + Choices + size_t(choice) * ChoiceStride, ChoiceMax);
}

void SetQuestionLine(Topic& topic, int q, int line, std::string_view text) {
  if (!ValidQuestion(q) || !ValidSlot(line)) return;
  PutPString(QuestionAt(topic, q) + Lines + size_t(line) * LineStride, LineMax, text);
}
void SetQuestionKind(Topic& topic, int q, uint8_t kind) {
  if (ValidQuestion(q)) QuestionAt(topic, q)[Kind] = kind;
}
void SetQuestionTrueFalse(Topic& topic, int q, uint8_t letter) {
  if (ValidQuestion(q)) QuestionAt(topic, q)[TrueFalse] = letter;
}
void SetQuestionCorrectChoice(Topic& topic, int q, uint8_t letter) {
  if (ValidQuestion(q)) QuestionAt(topic, q)[CorrectChoice] = letter;
}
void SetQuestionChoice(Topic& topic, int q, int choice, std::string_view text) {
  if (!ValidQuestion(q) || !ValidSlot(choice)) return;
  PutPString(QuestionAt(topic, q) + Choices + size_t(choice) * ChoiceStride, ChoiceMax, text);
}

// The game upper-cases a typed answer and compares it exactly, so a fill-in
// answer is stored with a-z upper-cased; every other byte stays as typed.
static std::string FillInAnswer(std::string_view typed) {
  return UpperCase(typed);
}

void TopicAddQuestion(Topic& topic, const QuestionText& question) {
  // The count is also the index of the first free slot: with 3 questions stored, the new one goes
  // to slot 3.
  int q = TopicQuestionCount(topic);
  if (q >= MaxQuestions) return;
  for (int line = 0; line < 4; ++line) SetQuestionLine(topic, q, line, question.lines[line]);
  SetQuestionKind(topic, q, question.kind);
  SetQuestionTrueFalse(topic, q, question.trueFalse);
  SetQuestionCorrectChoice(topic, q, question.correctChoice);
  for (int choice = 0; choice < 4; ++choice) {
    // Choices of the other kinds keep their case, since they are not compared with typed text.
    bool answer = question.kind == kKindFillIn && choice == 0;
    SetQuestionChoice(topic, q, choice,
                      answer ? FillInAnswer(question.choices[0]) : question.choices[choice]);
  }
  // Raised last, once the slot is filled; q is at most 119 here, so the new count is at most 120
  // and fits the byte.
  SetTopicQuestionCount(topic, uint8_t(q + 1));
}
