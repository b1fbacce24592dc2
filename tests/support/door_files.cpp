/*
 * Builds the configuration and caller files as text and writes a topic file with predictable
 * answers. In both text files a line's position gives its meaning, so the fixed lines must keep
 * their order, and keyword lines come after the seven leading ones. WriteSameAnswerTopics prepares
 * one question for each kind and lets SameAnswerTopic repeat it under numbered texts.
 */
#include "tests/support/door_files.h"

#include "common/topic_record.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/topic_file_writer.h"

std::string QuizConfig(const std::vector<std::string>& keywordLines) {
  std::vector<std::string> lines{"10",
                                 "2",
                                 "QUIZANSI.BBS",
                                 "QUIZASCI.BBS",
                                 "SYSOPFIRST Sam",
                                 "SYSOPLAST Sysop",
                                 "Test Point BBS"};
  lines.insert(lines.end(), keywordLines.begin(), keywordLines.end());
  return CrLfLines(lines);
}

std::string DoorSysFile(const DoorSysCaller& c) {
  // Lines not filled in below stay empty but are still written, which keeps the file at 52 lines.
  std::vector<std::string> lines(52);
  lines[0] = "COM" + std::to_string(c.com) + ":";
  lines[1] = std::to_string(c.baud);
  lines[2] = "8";
  lines[3] = std::to_string(c.node);
  lines[4] = std::to_string(c.baud);
  lines[5] = lines[6] = lines[7] = lines[8] = "Y";
  lines[9] = c.firstName + " " + c.lastName;
  lines[10] = "Anytown, USA";
  lines[11] = lines[12] = "555-555-5555";
  lines[13] = "SECRET";
  lines[14] = "10";
  lines[15] = "5";
  lines[16] = "12/15/26";
  // The time left stands first in seconds, then in minutes: 45 minutes give 2700 and 45.
  lines[17] = std::to_string(c.minutes * 60);
  lines[18] = std::to_string(c.minutes);
  lines[19] = c.graphics;
  lines[20] = "24";
  lines[21] = "N";
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

namespace {
// The question is taken by value, so only the copy's first line changes and its answer stays. A
// count of 2 for Truths gives "Truths question 0" and "Truths question 1".
Topic SameAnswerTopic(const std::string& name, int count, QuestionText question) {
  Topic topic;
  TopicClear(topic);
  SetTopicName(topic, name);
  for (int q = 0; q < count; ++q) {
    question.lines[0] = name + " question " + std::to_string(q);
    TopicAddQuestion(topic, question);
  }
  return topic;
}
}  // namespace

void WriteSameAnswerTopics(int truths, int choices, int cities) {
  QuestionText truth;
  truth.kind = kKindTrueFalse;
  truth.trueFalse = 'T';
  QuestionText choice;
  choice.kind = kKindMultipleChoice;
  choice.correctChoice = 'C';
  choice.choices[0] = "Red";
  choice.choices[1] = "Green";
  choice.choices[2] = "Blue";
  choice.choices[3] = "White";
  QuestionText city;
  city.kind = kKindFillIn;
  city.choices[0] = "New York";
  const Topic topics[] = {SameAnswerTopic("Truths", truths, truth),
                          SameAnswerTopic("Choices", choices, choice),
                          SameAnswerTopic("Cities", cities, city)};
  // The count must match the length of the array above.
  WriteTopicFile(kTopicFileName, topics, 3);
}
