// Editing a topic: adding questions at its end, the edit screens filled from
// the record, retyping in place and writing the record back only on request.
#include <gtest/gtest.h>

#include <string>

#include "common/topic_record.h"
#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/topic_maker/editor_script.h"

namespace {

std::string TrueFalseQuestion(const std::string& first) { return "2" + first + "\r\r\r\rt"; }
std::string Right(int times) {
  std::string codes;
  // Keys without a character arrive as a zero followed by the scan code. The braces build the
  // string from the two characters, so the zero is kept instead of ending it.
  for (int i = 0; i < times; ++i) codes += std::string{'\0', static_cast<char>(Scan::Right)};
  return codes;
}

// Three topics, the second (record 1) the one edited: questions of kinds 1, 2, 3 ...
std::vector<Topic> ThreeTopics(int questionsOfSecond) {
  // The neighbours on both sides are there to show up a record written to the wrong place in the
  // file.
  return {TestTopic("First", 2), TestTopic("Second", questionsOfSecond), TestTopic("Third", 1)};
}

TEST(AddQuestions, TheHeadersCountOnFromTheTopicsLastQuestion) {
  ScratchDir dir;
  WriteTopics(ThreeTopics(118));
  EditorScript run;
  std::string refusedField, header119, header120;
  // 3 opens the topic picker, 2 moves down to Second, Enter takes it and 1 adds questions. 118 + 5
  // = 123 is over the limit of 120, so the 5 is refused and its field emptied with the cursor back
  // at column 56; 118 + 2 = 120 just fits.
  run.Keys("32\r1")
      .Keys("5\r")
      .Check([&] { refusedField = LocalCells(56, 12, 3) + std::to_string(LocalCursorColumn()); })
      .Keys("2\r")
      .Check([&] { header119 = LocalRow(6); })
      .Keys(TrueFalseQuestion("new 119"))
      .Check([&] { header120 = LocalRow(6); })
      .Keys(TrueFalseQuestion("new 120"))
      .Keys("5");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(refusedField, "   56");
  // A centred text starts at column 41 minus half its length, rounded down: 19 characters start at
  // 41 - 9 = 32, behind 31 blanks. The number shown is the question's place in the topic, not in
  // the batch being added.
  EXPECT_EQ(header119, std::string(31, ' ') + "Question 119 Of 120");
  EXPECT_EQ(header120, std::string(31, ' ') + "Question 120 Of 120");
  const std::vector<Topic> topics = ReadTopics();
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ(TopicBytes(topics[0]), TopicBytes(TestTopic("First", 2)));
  EXPECT_EQ(TopicBytes(topics[2]), TopicBytes(TestTopic("Third", 1)));
  EXPECT_EQ(TopicQuestionCount(topics[1]), 120);
  EXPECT_EQ(QuestionLine(topics[1], 117, 0), "Second question 118");
  EXPECT_EQ(QuestionLine(topics[1], 118, 0), "new 119");
  EXPECT_EQ(QuestionLine(topics[1], 119, 0), "new 120");
  EXPECT_EQ(QuestionTrueFalse(topics[1], 119), 'T');
}

struct AddCase {
  const char* what;
  int existing;
  std::string keys;  // after "1" in the edit function menu
  int count;         // of the record afterwards
};

TEST(AddQuestions, WhatReachesTheRecord) {
  // Finished questions count and the interrupted one does not: stopping in the third of five
  // leaves 10 + 2 = 12. In the last case 1 + 120 = 121 is refused, and the 1 typed next gives 2.
  const std::vector<AddCase> cases = {
      {"stopped with saving during the third of five", 10,
       "5\r" + TrueFalseQuestion("a") + TrueFalseQuestion("b") + "2x\r\x1byy", 12},
      {"stopped without saving", 10, "5\r" + TrueFalseQuestion("a") + "\x1byn", 10},
      {"stopped with saving at the first new question", 10, "1\r\x1byy", 10},
      {"a count of 0 adds nothing", 10, "0\r", 10},
      {"a letter adds nothing", 10, "q\r", 10},
      {"120 refused, then 1, on a topic of 1", 1, "120\r1\r" + TrueFalseQuestion("a"), 2},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    WriteTopics(ThreeTopics(c.existing));
    const std::string before = TopicBytes(ThreeTopics(c.existing)[1]);
    EditorScript run;
    run.Keys("32\r1" + c.keys).Keys("5");
    EXPECT_EQ(run.Run(), 0);
    const std::vector<Topic> topics = ReadTopics();
    ASSERT_EQ(topics.size(), 3u);
    EXPECT_EQ(TopicQuestionCount(topics[1]), c.count);
    // With an unchanged count the whole record has to match, unused slots included, so texts of
    // dropped questions cannot stay behind the count.
    if (c.count == c.existing) {
      EXPECT_EQ(TopicBytes(topics[1]), before);
    }
    EXPECT_EQ(TopicName(topics[1]), "Second");
  }
}

TEST(AddQuestions, AFullTopicShowsTheMessageAndStaysInTheFunctionMenu) {
  ScratchDir dir;
  WriteTopics(ThreeTopics(120));
  EditorScript run;
  std::string message, afterMessage, name;
  run.Keys("32\r")
      .Check([&] { name = LocalRow(6); })
      .Keys("1")
      .Check([&] { afterMessage = LocalRow(17) + "|" + LocalRow(9); })
      .Keys("3")
      .Keys("5");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(name, std::string(37, ' ') + "Second");
  ExpectLocalText(1, 1, "", 0x07);
  // Row 17 is already blank at the next key wait, and the title on row 9 shows that the program
  // did not fall back to the main menu.
  EXPECT_EQ(afterMessage, "|" + std::string(23, ' ') + "\xB3      Select Edit Function      \xB3\xDB");
  EXPECT_EQ(TopicQuestionCount(ReadTopics()[1]), 120);
}

// The message stands while the program waits: the delay's idle hook sees it.
std::string* messageSeen = nullptr;
uint64_t messageSince = 0;
// Called while the program idles. It keeps only the first sighting: it returns at once when no
// test listens, when a text has been stored already, or when the message is not on row 17
// (LocalFind gives 0).
void SeeMessage() {
  if (messageSeen == nullptr || !messageSeen->empty() || LocalFind(17, "This Topic") == 0) return;
  *messageSeen = LocalRow(17);
  // The test expects this to be exactly 2500 ms after the key, so the clock has already moved by
  // the whole pause when the hook first sees the message.
  messageSince = ClockMonotonicMs();
  // The message is drawn in parts: light red from column 12, white at the blank before "Maximum"
  // in 38, light red again from "Number" in 47 and yellow for "(120)" from 67.
  EXPECT_EQ(LocalAttr(12, 17), 0x0C);
  EXPECT_EQ(LocalAttr(38, 17), 0x0F);
  EXPECT_EQ(LocalAttr(47, 17), 0x0C);
  EXPECT_EQ(LocalAttr(67, 17), 0x0E);
}

TEST(AddQuestions, TheFullTopicMessageStandsTwoAndAHalfSecondsAndIsBlankedAgain) {
  ScratchDir dir;
  WriteTopics({TestTopic("Full", 120)});
  std::string seen;
  messageSeen = &seen;
  PcIdleAddHook(SeeMessage);
  EditorScript run;
  uint64_t pressedAt = 0;
  std::string after;
  run.Keys("3\r")
      .Check([&] { pressedAt = ClockMonotonicMs(); })
      .Keys("1")
      .Check([&] { after = LocalRow(17); })
      .Keys("3")
      .Keys("5");
  EXPECT_EQ(run.Run(), 0);
  // Later idle calls must find no listener, since seen is a local of this test.
  messageSeen = nullptr;
  EXPECT_EQ(seen, std::string(11, ' ') + "This Topic Already Has The Maximum Number Of Questions (120).");
  EXPECT_EQ(after, "");
  // Still there at the end of the 2.5 s pause, gone at the next key wait.
  EXPECT_EQ(messageSince - pressedAt, 2500u);
}

// The edit screens as the record fills them.
TEST(EditQuestions, EachKindsScreenIsFilledFromTheRecord) {
  ScratchDir dir;
  Topic topic = TestTopic("Mixed", 3);
  SetQuestionChoice(topic, 2, 0, "NEW YORK");
  SetQuestionTrueFalse(topic, 1, 'F');
  WriteTopics({topic});
  EditorScript run;
  run.Keys("3\r2")
      .Check([] {
        ExpectLocalText(18, 7, "Mixed question 1", 0x70);
        ExpectLocalText(18, 11, "second line", 0x70);
        ExpectLocalText(58, 7, "one", 0x70);
        ExpectLocalText(58, 19, "four", 0x70);
        ExpectLocalText(54, 11, "B.", 0x4F);  // the correct choice stands out
        ExpectLocalText(54, 7, "A.", 0x4E);
        ExpectLocalText(54, 15, "C.", 0x4E);
        EXPECT_EQ(LocalCursorColumn(), 60);
        EXPECT_EQ(LocalCursorRow(), 22);
        EXPECT_EQ(LocalFind(6, "Question"), 0);
      })
      .Keys("+")
      .Check([] {
        ExpectLocalText(18, 7, "Mixed question 2", 0x70);
        ExpectLocalText(69, 11, "FALSE", 0x70);
        EXPECT_EQ(LocalCursorColumn(), 57);
      })
      .Keys("+")
      .Check([] {
        ExpectLocalText(57, 11, "NEW YORK", 0x70);
        EXPECT_EQ(LocalCursorColumn(), 57);
      })
      .Keys("+")  // the last: stays
      .Check([] { ExpectLocalText(18, 7, "Mixed question 3", 0x70); })
      .Keys("---")  // back to the first and no further
      .Check([] { ExpectLocalText(18, 7, "Mixed question 1", 0x70); })
      .Keys("q")
      .Check([] { ExpectLocalText(36, 23, "Save Changes?", 0x0F); })
      .Keys("n5");
  EXPECT_EQ(run.Run(), 0);
  // The checks run as steps of the script, so a run that ended early would skip them without a
  // failure; this makes sure that the script was played to its end.
  EXPECT_TRUE(run.ScriptUsedUp());
}

struct EditCase {
  const char* what;
  std::string keys;  // on the first question's screen (kind 1), then "q"
  std::string save;  // answer to "Save Changes?"
  int question;      // the one looked at
  std::string line1, choiceA, answer;  // line 1, choice A (kind 1) or the fill-in answer
  uint8_t trueFalse = 0;
};

TEST(EditQuestions, RetypedTextsReachTheRecordOnlyWithYes) {
  // Typing overwrites from the cursor, which starts on the first character: two steps right put X
  // over the x of Mixed. Right stops behind the last character, so eight steps in "one" still
  // append Z as the fourth letter. Backspace changes nothing. The function-key cases send a zero
  // and a scan code that equals a letter; the pair has to be dropped as one key, or its second
  // half would act as A or T.
  const std::vector<EditCase> cases = {
      {"the third letter of a line replaced", "1" + Right(2) + "X\r", "y", 0, "MiXed question 1", "one", ""},
      {"typed past the end of a choice", "A" + Right(8) + "Z\r", "Y", 0, "Mixed question 1", "oneZ", ""},
      {"lower-case choice key", "a" + Right(1) + "N\r", "y", 0, "Mixed question 1", "oNe", ""},
      {"Backspace in a field", "1\b\b\r", "y", 0, "Mixed question 1", "one", ""},
      {"5 on a multiple-choice question", "5", "y", 0, "Mixed question 1", "one", ""},
      {"F7 (scan code 65, an A) on a multiple-choice question", std::string("\0A", 2) + "x\r", "y", 0,
       "Mixed question 1", "one", ""},
      {"Shift-F1 (scan code 84, a T) at the true-or-false letter", "+5" + std::string("\0T", 2) + "f", "y", 1,
       "Mixed question 2", "", "", 'F'},
      {"every change dropped without Y", "1ZZ\rAQQ\r", "n", 0, "Mixed question 1", "one", ""},
      {"Esc to Save Changes drops the change", "1ZZ\r", "\x1b", 0, "Mixed question 1", "one", ""},
      {"the true-or-false letter", "+5xf", "y", 1, "Mixed question 2", "", "", 'F'},
      {"A on a true-or-false question", "+A", "y", 1, "Mixed question 2", "", "", 'T'},
      {"the fill-in answer in capitals", "++5" + Right(6) + "ed 9\r", "y", 2, "Mixed question 3", "", "ANSWERED 9"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    WriteTopics({TestTopic("Other", 1), TestTopic("Mixed", 3)});
    EditorScript run;
    run.Keys("32\r2" + c.keys + "q" + c.save).Keys("5");
    EXPECT_EQ(run.Run(), 0);
    const std::vector<Topic> topics = ReadTopics();
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(TopicBytes(topics[0]), TopicBytes(TestTopic("Other", 1)));
    const Topic& t = topics[1];
    EXPECT_EQ(QuestionLine(t, c.question, 0), c.line1);
    // Choice slot 0 holds choice A in one kind and the typed answer in another, so the stored kind
    // decides which expectation applies.
    if (QuestionKind(t, c.question) == kKindMultipleChoice) {
      EXPECT_EQ(QuestionChoice(t, c.question, 0), c.choiceA);
    }
    if (QuestionKind(t, c.question) == kKindFillIn) {
      EXPECT_EQ(QuestionChoice(t, c.question, 0), c.answer);
    }
    if (c.trueFalse) {
      EXPECT_EQ(QuestionTrueFalse(t, c.question), c.trueFalse);
    }
    EXPECT_EQ(TopicQuestionCount(t), 3);
  }
}

TEST(EditQuestions, TheTrueFalsePromptAsksAndIsBlankedAgain) {
  ScratchDir dir;
  WriteTopics({TestTopic("Mixed", 2)});
  EditorScript run;
  run.Keys("3\r2+5")
      .Check([] { ExpectLocalText(59, 14, "Enter T or F: ", 0x0E); })
      .Keys("\x1b\rF")
      .Check([] {
        // The prompt has 14 characters; the fifteenth cell is the one behind it, where the answer
        // goes, and both must be blank again.
        EXPECT_EQ(LocalCells(59, 14, 15), std::string(15, ' '));
        ExpectLocalText(69, 11, "FALSE", 0x70);
      })
      .Keys("qy5");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(QuestionTrueFalse(ReadTopics()[0], 1), 'F');
}

TEST(EditTopic, ReturnToMainAndAnEmptyFileChangeNothing) {
  {
    ScratchDir dir;
    WriteTopics({TestTopic("One", 1)});
    EditorScript run;
    run.Keys("3\rx3").Check([] { EXPECT_EQ(LocalFind(8, "M A I N    M E N U"), 32); }).Keys("5");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(TopicBytes(ReadTopics()[0]), TopicBytes(TestTopic("One", 1)));
  }
  {
    ScratchDir dir;
    EditorScript run;
    // Without topics there is nothing to pick, so 3 and 4 both leave the main menu up.
    run.Keys("3").Check([] { EXPECT_EQ(LocalFind(8, "M A I N    M E N U"), 32); }).Keys("4").Check([] {
      EXPECT_EQ(LocalFind(8, "M A I N    M E N U"), 32);
    }).Keys("5");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(ReadFile(kTopicFileName), "");
  }
}

// A record another tool wrote: a count byte of 200, a name length of 60, kinds
// outside 1-3 and a correct letter outside A-D are used within the record.
TEST(EditTopic, ARecordBreakingTheRulesIsUsedWithinItsBounds) {
  ScratchDir dir;
  Topic topic = TestTopic("Broken", 3);
  SetTopicName(topic, "ABCDEFGHIJKLMNOPQRSTU");
  // Byte 0 is the name's length, with room for 21 letters behind it, and byte 22 is the question
  // count, limited to 120. Byte 0 has to be set after SetTopicName, which stores the real length
  // there.
  topic.bytes[0] = 60;
  topic.bytes[22] = 200;
  SetQuestionKind(topic, 1, 9);
  SetQuestionCorrectChoice(topic, 0, 'Z');
  WriteTopics({topic});
  EditorScript run;
  std::string listed;
  run.Keys("3")
      .Check([&] { listed = LocalCells(32, 10, 21); })
      .Keys("\r1")  // full: the message, then the menu again
      .Keys("2")
      .Check([] {
        // No letter outside A-D stands out.
        for (int row : {7, 11, 15, 19}) EXPECT_EQ(LocalAttr(54, row), 0x4E) << row;
      })
      .Keys("+")
      .Check([] {
        // Unknown kind: the lines, no answer area.
        ExpectLocalText(18, 7, "Broken question 2", 0x70);
        EXPECT_EQ(LocalCells(52, 11, 27), std::string(27, ' '));
        EXPECT_EQ(LocalCells(52, 7, 27), std::string(27, ' '));
      })
      .Keys("5A1" + Right(40) + "!\r")
      .Keys(std::string(150, '+'))
      .Check([] {
        // Paging stops at question 120: an unused slot, shown with its lines only.
        EXPECT_EQ(LocalFind(22, "Enter Option (1,2,3,4,Q)  =>"), 29);
        EXPECT_EQ(LocalCells(18, 7, 30), std::string(30, ' '));
      })
      .Keys("qy5");
  EXPECT_EQ(run.Run(), 0);
  // The picker shows 20 of the 21 letters in these cells; the length byte of 60 must not bring in
  // bytes of the questions behind the name.
  EXPECT_EQ(listed, "ABCDEFGHIJKLMNOPQRST ");
  const std::vector<Topic> topics = ReadTopics();
  ASSERT_EQ(topics.size(), 1u);
  // The changes were saved with y, yet the 5, A, 1 and ! typed on the question of unknown kind
  // left its first line as it was.
  EXPECT_EQ(QuestionLine(topics[0], 1, 0), "Broken question 2");
  // The count byte of 200 reads as 120, the number of question slots in a record.
  EXPECT_EQ(TopicQuestionCount(topics[0]), 120);
}

}  // namespace
