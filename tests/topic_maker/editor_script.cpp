/*
 * Runs the topic maker inside the test process, and builds, writes and reads back the topic files
 * its tests compare. Constructing a script resets the PC doubles and the topic maker's state, so
 * the keys are added after that and Run plays them. The topic file is found by its bare name, so
 * the tests make a ScratchDir first.
 */
#include "tests/topic_maker/editor_script.h"

#include <cstring>

#include "pc/program.h"
#include "tests/doubles/pc_testing.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/topic_file_writer.h"
#include "topic_maker/topic_maker.h"
#include "topic_maker/topic_maker_state.h"

EditorScript::EditorScript() {
  PcTestReset();
  TopicMakerReset();
}

int EditorScript::Run() {
  return RunOperation([] { PcHalt(QuizEditMain()); });
}

Topic TestTopic(const std::string& name, int questions) {
  Topic topic;
  TopicClear(topic);
  SetTopicName(topic, name);
  for (int q = 0; q < questions; ++q) {
    QuestionText question;
    question.lines[0] = name + " question " + std::to_string(q + 1);
    question.lines[1] = "second line";
    // Kinds go 1, 2, 3, 1 as q goes 0 to 3, so a topic needs three questions to hold each kind.
    question.kind = static_cast<uint8_t>(1 + q % 3);
    if (question.kind == kKindMultipleChoice) {
      question.correctChoice = 'B';
      question.choices[0] = "one";
      question.choices[1] = "two";
      question.choices[2] = "three";
      question.choices[3] = "four";
    } else if (question.kind == kKindTrueFalse) {
      question.trueFalse = 'T';
    } else {
      question.choices[0] = "ANSWER";
    }
    TopicAddQuestion(topic, question);
  }
  return topic;
}

void WriteTopics(const std::vector<Topic>& topics) {
  WriteTopicFile(kTopicFileName, topics.data(), topics.size());
}

std::vector<Topic> ReadTopics() {
  std::vector<Topic> topics;
  if (!HostFileExists(kTopicFileName)) return topics;
  const std::string bytes = ReadFile(kTopicFileName);
  // The division drops a cut record at the end; a test that must notice one checks the file's size
  // as well.
  topics.resize(bytes.size() / TopicLayout::RecordSize);
  for (size_t i = 0; i < topics.size(); ++i)
    std::memcpy(topics[i].bytes, bytes.data() + i * TopicLayout::RecordSize, TopicLayout::RecordSize);
  return topics;
}

std::string TopicBytes(const Topic& topic) {
  return std::string(reinterpret_cast<const char*>(topic.bytes), sizeof topic.bytes);
}
