#pragma once
// Whole runs of the topic maker in-process on the PC test doubles: a script
// of local keys and checks, played whenever the program waits for a key.
//
//   ScratchDir dir;
//   EditorScript run;
//   run.Keys("1").Keys("Science\r").Check([] { EXPECT_EQ(LocalRow(13), ...); }).Keys("0\r5");
//   EXPECT_EQ(run.Run(), 0);
#include <cstdint>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "tests/support/local_key_script.h"

class EditorScript : public LocalKeyScript<EditorScript> {
 public:
  EditorScript();  // every PC test double and the topic maker's state reset
  int Run();       // QuizEditMain to its end; the exit code
};

// Topic files for the tests.
Topic TestTopic(const std::string& name, int questions);  // questions of all three kinds
void WriteTopics(const std::vector<Topic>& topics);
std::vector<Topic> ReadTopics();  // QUIZALMA.TOP as records; empty when missing
std::string TopicBytes(const Topic& topic);
