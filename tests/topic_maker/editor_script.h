#pragma once
// Whole runs of the topic maker in-process on the PC test doubles: a script
// of local keys and checks, played whenever the program waits for a key.
//
//   ScratchDir dir;
//   EditorScript run;
//   run.Keys("1").Keys("Science\r").Check([] { EXPECT_EQ(LocalRow(13), ...); }).Keys("0\r5");
//   EXPECT_EQ(run.Run(), 0);
//
// A key step is typed once every key typed before was read; a check runs at
// the first wait for a key after the keys before it were read. When the
// script is used up and the program waits for a key again, the run ends with
// kScriptEnded.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/topic_record.h"

class EditorScript {
 public:
  static constexpr int kScriptEnded = 250;

  EditorScript();  // every PC test double and the topic maker's state reset
  ~EditorScript();
  EditorScript& Keys(std::string codes);
  EditorScript& Extended(uint8_t scanCode);
  EditorScript& Check(std::function<void()> check);
  // Runs QuizEditMain to its end; the exit code.
  int Run();
  bool ScriptUsedUp() const { return next_ >= steps_.size(); }

  // Runs a single operation (an input field, a prompt) with the script's keys;
  // the exit code when the operation ends the program, -1 when it returns.
  int RunOperation(const std::function<void()>& operation);

 private:
  struct Step {
    std::string keys;
    std::function<void()> check;
  };
  static void OnIdle();
  std::vector<Step> steps_;
  size_t next_ = 0;
};

// Topic files for the tests.
Topic TestTopic(const std::string& name, int questions);  // questions of all three kinds
void WriteTopics(const std::vector<Topic>& topics);
std::vector<Topic> ReadTopics();  // QUIZALMA.TOP as records; empty when missing
std::string TopicBytes(const Topic& topic);
