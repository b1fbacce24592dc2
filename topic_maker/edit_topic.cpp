/*
 * Changes a stored topic by reading its record into the shared buffer TopicMaker.topic, working on
 * it there and rewriting the same record. EditTopic picks the record, keeps its index in
 * TopicMaker.selected and loads the buffer, which AddQuestions and EditQuestions both depend on.
 * Additions and retyped text stay in the buffer until a path that saves calls TopicFileRewrite.
 * Each of these paths sets the question count just before writing.
 */
#include "topic_maker/edit_topic.h"

#include <algorithm>
#include <string>

#include "common/text.h"
#include "common/topic_record.h"
#include "pc/clock.h"
#include "pc/text_screen.h"
#include "topic_maker/input_fields.h"
#include "topic_maker/question_entry.h"
#include "topic_maker/screen_output.h"
#include "topic_maker/screen_parts.h"
#include "topic_maker/stored_screens.h"
#include "topic_maker/topic_file.h"
#include "topic_maker/topic_maker_state.h"
#include "topic_maker/topic_picker.h"

namespace {

constexpr int kMax = TopicLayout::MaxQuestions;

// The question count of the buffer as far as the record holds questions: a
// record from another tool may claim more than 120.
int UsableQuestionCount() { return std::min<int>(TopicQuestionCount(TopicMaker.topic), kMax); }

void ShowFullTopicMessage() {
  PutPartsAt(12, 17, Colour::Black,
             {{Colour::LightRed, "This Topic Already Has The"},
              {Colour::White, " Maximum "},
              {Colour::LightRed, "Number Of Questions "},
              {Colour::Yellow, "(120)."}});
  ClockDelay(2500);
  // The four parts are 26, 9, 20 and 6 characters long, so 61 spaces wipe exactly the message.
  PutTextAt(12, 17, Colour::White, Colour::Black, std::string(61, ' '));
}

// Field text in black on grey.
void PutField(int column, int row, const std::string& text) {
  PutTextAt(column, row, Colour::Black, Colour::LightGrey, text);
}

// The screen for question i's kind, filled from the buffer; the cursor on
// the option prompt.
void DrawQuestion(int i) {
  const Topic& topic = TopicMaker.topic;
  const uint8_t kind = QuestionKind(topic, i);
  // A kind outside the three known ones gets the screen with question lines only, and no answer is
  // drawn for it.
  const ScreenImage& screen = kind == kKindMultipleChoice ? MultipleChoiceEditScreen
                              : kind == kKindTrueFalse   ? TrueFalseEditScreen
                              : kind == kKindFillIn      ? FillInEditScreen
                                                         : LinesOnlyEditScreen;
  ShowScreenImage(screen);
  for (int k = 0; k < 4; ++k) PutField(kEditLineColumn, kEditRows[k], QuestionLine(topic, i, k));
  int cursor = 57;
  if (kind == kKindMultipleChoice) {
    for (int k = 0; k < 4; ++k)
      PutField(kEditChoiceColumn, kEditRows[k], QuestionChoice(topic, i, k));
    const uint8_t correct = QuestionCorrectChoice(topic, i);
    // The range check guards the row index: 'C' gives kEditRows[2], while a byte outside A to D
    // would index past the four rows and so marks no label.
    if (correct >= 'A' && correct <= 'D') {
      const char label[] = {char(correct), '.'};
      PutTextAt(kEditChoiceLabelColumn, kEditRows[correct - 'A'], Colour::White, Colour::Red,
                std::string_view(label, 2));
    }
    cursor = 60;
  } else if (kind == kKindTrueFalse) {
    // Any stored byte other than 'T' shows as FALSE.
    PutField(kTrueFalseColumn, kEditAnswerRow,
             QuestionTrueFalse(topic, i) == 'T' ? "TRUE" : "FALSE");
  } else if (kind == kKindFillIn) {
    PutField(kFillInColumn, kEditAnswerRow, QuestionChoice(topic, i, 0));
  }
  ScreenTextColor(Colour::White);
  ScreenTextBackground(Colour::Black);
  ScreenGotoXY(cursor, 22);
}

// Edits a copy of the line and puts it back into the buffer; the field on screen already shows the
// text that OvertypeField starts from.
void ChangeLine(int i, int k) {
  std::string text = QuestionLine(TopicMaker.topic, i, k);
  OvertypeField(kEditLineColumn, kEditRows[k], kEditLineWidth, text);
  SetQuestionLine(TopicMaker.topic, i, k, text);
}

void ChangeChoice(int i, int k) {
  std::string text = QuestionChoice(TopicMaker.topic, i, k);
  OvertypeField(kEditChoiceColumn, kEditRows[k], kEditChoiceWidth, text);
  SetQuestionChoice(TopicMaker.topic, i, k, text);
}

// Does nothing for multiple choice or an unknown kind, so pressing 5 there just redraws the
// question.
void ChangeAnswer(int i) {
  Topic& topic = TopicMaker.topic;
  const uint8_t kind = QuestionKind(topic, i);
  if (kind == kKindTrueFalse) {
    PutTextAt(59, 14, Colour::Yellow, Colour::Black, "Enter T or F: ");
    const uint8_t key = ReadOneOf("TtFf");
    // Fifteen spaces cover the 14 characters of the prompt and the cell after it where the cursor
    // waited.
    PutTextAt(59, 14, Colour::Yellow, Colour::Black, std::string(15, ' '));
    SetQuestionTrueFalse(topic, i, key == 'T' || key == 't' ? 'T' : 'F');
    ScreenGotoXY(60, 22);
  } else if (kind == kKindFillIn) {
    // A fill-in answer lives in choice 0. It is put in upper case when stored, even if the sysop
    // presses Enter without changing it.
    std::string text = QuestionChoice(topic, i, 0);
    OvertypeField(kFillInColumn, kEditAnswerRow, kFillInWidth, text);
    SetQuestionChoice(topic, i, 0, UpperCase(text));
  }
}

}  // namespace

void EditTopic() {
  TopicMaker.topicCount = TopicFileCount();
  if (TopicMaker.topicCount == 0) return;
  const int k = TopicPicker(EditTopicListScreen);
  TopicMaker.selected = k;
  ShowScreenImage(EditFunctionScreen);
  TopicFileRead(k, TopicMaker.topic);
  const std::string name = TopicName(TopicMaker.topic).substr(0, 20);
  // Centres the name on column 41: 20 characters start at column 31, 5 characters at column 39.
  PutTextAt(41 - int(name.size()) / 2, 6, Colour::Yellow, Colour::Black, name);
  for (;;) {
    ScreenGotoXY(1, 25);
    const uint8_t key = ReadMenuKey();
    if (key == '1') {
      TopicFileRead(k, TopicMaker.topic);
      // A full topic returns to the function menu after the message, while the other choices leave
      // EditTopic when they are done.
      if (TopicQuestionCount(TopicMaker.topic) >= kMax) {
        ShowFullTopicMessage();
        continue;
      }
      AddQuestions();
      return;
    }
    if (key == '2') {
      TopicFileRead(k, TopicMaker.topic);
      // A topic without questions (from another tool) has nothing to page through.
      if (UsableQuestionCount() > 0) EditQuestions();
      return;
    }
    if (key == '3') return;
  }
}

void AddQuestions() {
  Topic& topic = TopicMaker.topic;
  const int k = TopicMaker.selected;
  // The old count stays in c, because the new questions go in behind it and the buffer's own count
  // is not raised until a save.
  const int c = UsableQuestionCount();
  ShowScreenImage(AddQuestionsScreen);
  int m = 0;
  for (;;) {
    ClearField(56, 12, 3);
    m = WholeNumberValue(EntryField(56, 12, 3, false).text);
    // With 118 questions present, 3 would make 121 and is asked again, while 2 is accepted. Zero
    // or a negative number also passes, but then the loop below doesn't run and the record is not
    // rewritten.
    if (c + m <= kMax) break;
  }
  ClearRowsFrom(12, 8, 15);
  for (int i = c; i < c + m; ++i) {
    const StopAnswer stopped = QuestionEntry(i, i + 1, c + m);
    if (stopped.stop) {
      if (stopped.save) {
        // The question at index i was not stored, so i is the count to keep: starting from 10
        // questions, a stop during the third new one (i = 12) saves 12.
        SetTopicQuestionCount(topic, uint8_t(i));
        TopicFileRewrite(k, topic);
      }
      return;
    }
  }
  if (m >= 1) {
    SetTopicQuestionCount(topic, uint8_t(c + m));
    TopicFileRewrite(k, topic);
  }
}

void EditQuestions() {
  Topic& topic = TopicMaker.topic;
  const int count = UsableQuestionCount();
  int i = 0;
  for (;;) {
    DrawQuestion(i);
    const uint8_t key = ReadMenuKey();
    // Read before the paging keys can move i, so the letter keys below are judged by the question
    // that is on the screen.
    const uint8_t kind = QuestionKind(topic, i);
    if (key == 'Q' || key == 'q') {
      PutTextAt(36, 23, Colour::White, Colour::Black, "Save Changes?");
      const uint8_t answer = ReadMenuKey();
      // Any other answer leaves without rewriting the record, and the changes in the buffer don't
      // reach the file.
      if (answer == 'Y' || answer == 'y') {
        // A record written here keeps to 120 questions, whatever it claimed.
        SetTopicQuestionCount(topic, uint8_t(count));
        TopicFileRewrite(TopicMaker.selected, topic);
      }
      return;
    }
    // Paging stops at both ends instead of wrapping; a key that does nothing still redraws the
    // same question.
    if (key == '+' && i + 1 < count) ++i;
    if (key == '-' && i > 0) --i;
    if (key >= '1' && key <= '4') ChangeLine(i, key - '1');
    if (kind == kKindMultipleChoice && key >= 'A' && key <= 'D') ChangeChoice(i, key - 'A');
    if (kind == kKindMultipleChoice && key >= 'a' && key <= 'd') ChangeChoice(i, key - 'a');
    if (key == '5') ChangeAnswer(i);
  }
}
