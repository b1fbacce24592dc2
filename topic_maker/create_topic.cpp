/*
 * Builds a new topic in the shared buffer TopicMaker.topic and appends it to the topic file as one
 * record. The name and the question count go into the buffer first, then QuestionEntry fills one
 * question index after another. The file gets no record until the last question is stored, or the
 * sysop stops and chooses to save.
 */
#include "topic_maker/create_topic.h"

#include "common/topic_record.h"
#include "topic_maker/input_fields.h"
#include "topic_maker/question_entry.h"
#include "topic_maker/screen_output.h"
#include "topic_maker/screen_parts.h"
#include "topic_maker/topic_file.h"
#include "topic_maker/topic_maker_state.h"

namespace {

void ReadName() {
  DrawPanel(BluePanel(12, 8, 69, 10));
  PutPartsAt(13, 9, Colour::Blue,
             {{Colour::Yellow, "Enter Topic Name "}, {Colour::White, "(21 Char's Max)"}, {Colour::Yellow, ": "}});
  ClearField(47, 9, 21);
  SetTopicName(TopicMaker.topic, EntryField(47, 9, 21, false).text);
}

// Asked again while the number is above 120.
int ReadQuestionCount() {
  DrawPanel(BluePanel(24, 12, 57, 14));
  PutTextAt(25, 13, Colour::Yellow, Colour::Blue, " Enter Number of Questions: ");
  for (;;) {
    ClearField(53, 13, 3);
    const int count = WholeNumberValue(EntryField(53, 13, 3, false).text);
    if (count <= TopicLayout::MaxQuestions) return count;
  }
}

}  // namespace

void CreateTopic() {
  Topic& topic = TopicMaker.topic;
  if (TopicFileExists()) {
    TopicMaker.topicCount = TopicFileCount();
  } else {
    TopicFileCreateEmpty();
    TopicMaker.topicCount = 0;
  }
  if (TopicMaker.topicCount >= kCreateTopicLimit) return;

  TopicClear(topic);
  ClearRowsFrom(24, 7, 18);
  ReadName();
  const int count = ReadQuestionCount();
  // A negative entry such as -5 passes the upper limit, so it is stored as 0 here; the question
  // loop then doesn't run and nothing is appended.
  SetTopicQuestionCount(topic, uint8_t(count > 0 ? count : 0));
  ClearRowsFrom(12, 8, 15);
  for (int q = 0; q < count; ++q) {
    const StopAnswer stopped = QuestionEntry(q, q + 1, count);
    if (stopped.stop) {
      // q is also the number of finished questions: a stop at q = 3 keeps questions 0 to 2 with a
      // count of 3.
      if (stopped.save && q >= 1) {
        SetTopicQuestionCount(topic, uint8_t(q));
        TopicFileAppend(topic);
      }
      return;
    }
  }
  for (int q = count > 0 ? count : 0; q < TopicLayout::MaxQuestions; ++q)
    SetQuestionKind(topic, q, kKindMultipleChoice);
  if (count >= 1) TopicFileAppend(topic);
}
