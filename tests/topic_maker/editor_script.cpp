#include "tests/topic_maker/editor_script.h"

#include <cstring>

#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "pc/testing.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"
#include "topic_maker/topic_maker.h"
#include "topic_maker/topic_maker_state.h"

namespace {
EditorScript* active = nullptr;
}

EditorScript::EditorScript() {
  PcTestReset();
  TopicMakerReset();
}

EditorScript::~EditorScript() {
  if (active == this) active = nullptr;
  PcIdleTestSetHandler(nullptr);
}

EditorScript& EditorScript::Keys(std::string codes) {
  steps_.push_back({std::move(codes), {}});
  return *this;
}

EditorScript& EditorScript::Extended(uint8_t scanCode) {
  return Keys(std::string{'\0', static_cast<char>(scanCode)});
}

EditorScript& EditorScript::Check(std::function<void()> check) {
  steps_.push_back({{}, std::move(check)});
  return *this;
}

// Called only when the program waits for a key and the queue is empty.
void EditorScript::OnIdle() {
  ClockTestAdvance(50);
  if (active == nullptr) return;
  while (active->next_ < active->steps_.size()) {
    const Step& step = active->steps_[active->next_++];
    if (step.check) {
      step.check();
      continue;
    }
    KeyboardTestType(step.keys);
    return;
  }
  PcHalt(kScriptEnded);
}

int EditorScript::RunOperation(const std::function<void()>& operation) {
  active = this;
  PcIdleTestSetHandler(OnIdle);
  const int code = ProgramEndCode(operation);
  active = nullptr;
  PcIdleTestSetHandler(nullptr);
  return code;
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
  topics.resize(bytes.size() / TopicLayout::RecordSize);
  for (size_t i = 0; i < topics.size(); ++i)
    std::memcpy(topics[i].bytes, bytes.data() + i * TopicLayout::RecordSize, TopicLayout::RecordSize);
  return topics;
}

std::string TopicBytes(const Topic& topic) {
  return std::string(reinterpret_cast<const char*>(topic.bytes), sizeof topic.bytes);
}
