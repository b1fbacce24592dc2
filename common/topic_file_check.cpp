/*
 * Reports what is wrong in topic records as lines of text, and separately brings a record to a
 * form that can be compared. CheckTopicFile cuts the raw bytes into records and hands each to
 * CheckTopicRecord, which reads single fields through the topic record accessors and strings
 * through a RecordChecker bound to that record. Problems are appended to the caller's list, which
 * is not cleared here, and checking goes on after one is found. ClearMeaninglessBytes uses the
 * same offsets but changes the topic it is given.
 */
#include "common/topic_file_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/cp437_char.h"

using namespace TopicLayout;
using namespace QuestionLayout;

namespace {

// The declared length of a string field, which may exceed its room.
uint8_t LengthByte(const Topic& topic, size_t offset) { return topic.bytes[offset]; }
// Question 1 starts at 23 + 211 = 234. The index is not checked here, so callers keep q below
// MaxQuestions.
size_t QuestionOffset(int q) { return Questions + size_t(q) * QuestionLayout::RecordSize; }

std::string Hex(uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", unsigned(byte));
  return text;
}

// Holds references to the topic and the list, so it must not outlive either; where is the prefix
// shared by the problems of one record.
struct RecordChecker {
  const Topic& topic;
  std::string where;
  std::vector<std::string>& problems;

  void Problem(const std::string& at, const std::string& message) {
    problems.push_back(where + at + ": " + message);
  }

  // A string field: its length within the room, and no control bytes.
  void CheckText(const std::string& at, size_t offset, size_t room, const std::string& field) {
    uint8_t length = LengthByte(topic, offset);
    if (length > room) {
      Problem(at, field + " length " + std::to_string(length) + " is above " +
                      std::to_string(room));
      // Cutting the length after reporting it keeps the scan inside this field: a line with length
      // byte 35 is reported, then its 30 characters are checked.
      length = uint8_t(room);
    }
    for (size_t i = 0; i < length; ++i) {
      uint8_t byte = topic.bytes[offset + 1 + i];
      if (byte < 0x20 || byte == 0x7F) {
        Problem(at, field + " holds the control byte " + Hex(byte));
        // One control byte is enough to report the field, so a damaged string does not flood the
        // list.
        break;
      }
    }
  }
};

}  // namespace

void CheckTopicRecord(const Topic& topic, int number, const std::string& prefix,
                      std::vector<std::string>& problems) {
  RecordChecker check{topic, prefix + "topic " + std::to_string(number) + " \"" +
                                 Cp437TextToUtf8(TopicName(topic)) + "\"",
                      problems};
  check.CheckText("", Name, NameMax, "name");
  const int count = TopicQuestionCount(topic);
  if (count == 0) check.Problem("", "no questions (the topic maker never writes such a topic)");
  if (count > MaxQuestions)
    check.Problem("", "question count " + std::to_string(count) + " is above " +
                          std::to_string(MaxQuestions));
  // The count is a raw byte and can be as high as 255; a count of 200 is reported above, and the
  // 120 slots that exist are still checked.
  for (int q = 0; q < count && q < MaxQuestions; ++q) {
    const size_t base = QuestionOffset(q);
    const std::string at = ", question " + std::to_string(q + 1);
    for (int line = 0; line < 4; ++line)
      check.CheckText(at, base + Lines + size_t(line) * LineStride, LineMax,
                      "line " + std::to_string(line + 1));
    // The kind decides which answer fields are looked at; leftovers in fields that the kind does
    // not use are not reported.
    const uint8_t kind = QuestionKind(topic, q);
    if (kind == kKindMultipleChoice) {
      const uint8_t correct = QuestionCorrectChoice(topic, q);
      if (correct < 'A' || correct > 'D')
        check.Problem(at, "correct choice " + Hex(correct) + " is not A, B, C or D");
      for (int choice = 0; choice < 4; ++choice)
        check.CheckText(at, base + Choices + size_t(choice) * ChoiceStride, ChoiceMax,
                        std::string("choice ") + char('A' + choice));
    } else if (kind == kKindTrueFalse) {
      const uint8_t answer = QuestionTrueFalse(topic, q);
      if (answer != 'T' && answer != 'F')
        check.Problem(at, "true/false answer " + Hex(answer) + " is not T or F");
    } else if (kind == kKindFillIn) {
      check.CheckText(at, base + Choices, ChoiceMax, "answer");
      const std::string answer = QuestionChoice(topic, q, 0);
      for (char c : answer)
        if (c >= 'a' && c <= 'z') {
          check.Problem(at, "fill-in answer \"" + Cp437TextToUtf8(answer) +
                                "\" holds lower-case letters (the game compares in upper case)");
          break;
        }
    } else {
      check.Problem(at, "kind " + std::to_string(kind) + " is outside 1-3");
    }
  }
}

void CheckTopicFile(std::string_view fileName, std::string_view bytes,
                    std::vector<std::string>& problems) {
  const std::string prefix = std::string(fileName) + ": ";
  const size_t count = bytes.size() / TopicLayout::RecordSize;
  // A file of 50700 bytes holds 2 whole records (50686 bytes) and 14 bytes over; the rest is
  // reported but not checked as a record. An empty file gives no problem.
  if (bytes.size() % TopicLayout::RecordSize != 0)
    problems.push_back(prefix + "size " + std::to_string(bytes.size()) +
                       " bytes is not a whole number of " + std::to_string(TopicLayout::RecordSize) +
                       "-byte topic records (" + std::to_string(count) + " whole, " +
                       std::to_string(bytes.size() % TopicLayout::RecordSize) + " bytes over)");
  if (count > size_t(kMaxTopicsInFile))
    problems.push_back(prefix + std::to_string(count) + " topics, at most " +
                       std::to_string(kMaxTopicsInFile));
  // One heap buffer serves all records in turn, which keeps 25343 bytes off the stack.
  auto topic = std::make_unique<Topic>();
  for (size_t k = 0; k < count; ++k) {
    std::memcpy(topic->bytes, bytes.data() + k * TopicLayout::RecordSize, TopicLayout::RecordSize);
    CheckTopicRecord(*topic, int(k + 1), prefix, problems);
  }
}

namespace {
// Also lowers a length byte above the room to the room, which leaves the text as GetPString reads
// it unchanged. A name of 5 characters keeps bytes 0-5 and has the 16 behind them zeroed.
void ClearBehindString(Topic& topic, size_t offset, size_t room) {
  size_t length = std::min<size_t>(topic.bytes[offset], room);
  topic.bytes[offset] = uint8_t(length);
  std::memset(topic.bytes + offset + 1 + length, 0, room - length);
}
void ClearString(Topic& topic, size_t offset, size_t room) {
  // One more than the room, to cover the length byte as well.
  std::memset(topic.bytes + offset, 0, room + 1);
}
}  // namespace

void ClearMeaninglessBytes(Topic& topic) {
  ClearBehindString(topic, Name, NameMax);
  // Bounds the loop's idea of used slots without touching the stored count, so a count above 120
  // stays as it was and still tells two records apart.
  const int used = std::min<int>(TopicQuestionCount(topic), MaxQuestions);
  for (int q = 0; q < MaxQuestions; ++q) {
    const size_t base = QuestionOffset(q);
    if (q >= used) {
      std::memset(topic.bytes + base, 0, QuestionLayout::RecordSize);
      continue;
    }
    for (int line = 0; line < 4; ++line)
      ClearBehindString(topic, base + Lines + size_t(line) * LineStride, LineMax);
    const uint8_t kind = topic.bytes[base + Kind];
    if (kind != kKindTrueFalse) topic.bytes[base + TrueFalse] = 0;
    if (kind != kKindMultipleChoice) topic.bytes[base + CorrectChoice] = 0;
    for (int choice = 0; choice < 4; ++choice) {
      const size_t offset = base + Choices + size_t(choice) * ChoiceStride;
      // Multiple choice keeps all four strings and fill-in keeps the first, its answer. For
      // true/false or an unknown kind all four are wiped, while the kind byte and the lines stay.
      const bool meant = kind == kKindMultipleChoice || (kind == kKindFillIn && choice == 0);
      if (meant)
        ClearBehindString(topic, offset, ChoiceMax);
      else
        ClearString(topic, offset, ChoiceMax);
    }
  }
}
