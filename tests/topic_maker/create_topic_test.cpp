// Creating topics through the main menu: what is appended to the topic file,
// what is refused and what a stop keeps.
#include <gtest/gtest.h>

#include <string>

#include "common/topic_record.h"
#include "pc/keyboard.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/topic_maker/editor_script.h"

namespace {

std::string Lines(const std::string& first) { return first + "\rline 2\r\rline 4\r"; }
// The leading digit answers the question-kind menu. The correct letter needs its own Enter, while
// the T or F of the next helper is taken at once.
std::string ChoiceQuestion(const std::string& first) { return "1" + Lines(first) + "Red\rGreen\rBlue\rWhite\rc\r"; }
std::string TrueFalseQuestion(const std::string& first) { return "2" + Lines(first) + "f"; }
std::string FillInQuestion(const std::string& first, const std::string& answer) {
  return "3" + Lines(first) + answer + "\r";
}

TEST(CreateTopic, AppendsTheTopicWithEveryKindAsTyped) {
  ScratchDir dir;
  WriteTopics({TestTopic("Old", 2)});
  EditorScript run;
  run.Keys("1Science\r3\r")
      .Keys(ChoiceQuestion("Which is blue?"))
      .Keys(TrueFalseQuestion("Is the sun cold?"))
      .Keys(FillInQuestion("Capital of France", "paris 75, fr"))
      .Keys("5");
  EXPECT_EQ(run.Run(), 0);
  const std::vector<Topic> topics = ReadTopics();
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(TopicBytes(topics[0]), TopicBytes(TestTopic("Old", 2)));
  const Topic& t = topics[1];
  EXPECT_EQ(TopicName(t), "Science");
  EXPECT_EQ(t.bytes[22], 3);
  EXPECT_EQ(QuestionLine(t, 0, 0), "Which is blue?");
  EXPECT_EQ(QuestionLine(t, 0, 1), "line 2");
  EXPECT_EQ(QuestionLine(t, 0, 2), "");
  EXPECT_EQ(QuestionLine(t, 0, 3), "line 4");
  EXPECT_EQ(QuestionKind(t, 0), kKindMultipleChoice);
  EXPECT_EQ(QuestionCorrectChoice(t, 0), 'C');
  EXPECT_EQ(QuestionChoice(t, 0, 0), "Red");
  EXPECT_EQ(QuestionChoice(t, 0, 3), "White");
  EXPECT_EQ(QuestionKind(t, 1), kKindTrueFalse);
  // The header takes 23 bytes and each question 211, so this is byte 125 of question 2: 23 + 211 +
  // 125 = 359. The typed f is stored as a capital F (0x46).
  EXPECT_EQ(t.bytes[23 + 211 + 125], 0x46);
  EXPECT_EQ(QuestionKind(t, 2), kKindFillIn);
  EXPECT_EQ(QuestionChoice(t, 2, 0), "PARIS 75, FR");
  for (int q = 3; q < 120; ++q) EXPECT_EQ(QuestionKind(t, q), kKindMultipleChoice) << q;
  // Byte positions of the record as the game reads them.
  EXPECT_EQ(t.bytes[0], 7);
  // Each text has a length byte in front. The four lines take 31 bytes each (30 characters and the
  // length), which puts the kind at 4 * 31 = 124, the true-or-false letter at 125, the correct
  // letter at 126 and choice A at 127. Four choices of 21 bytes then end the question at 127 + 84
  // = 211.
  EXPECT_EQ(t.bytes[23], 14);
  EXPECT_EQ(t.bytes[23 + 124], 1);
  EXPECT_EQ(t.bytes[23 + 126], 'C');
  EXPECT_EQ(t.bytes[23 + 127], 3);
  EXPECT_EQ(t.bytes[23 + 2 * 211 + 127], 12);
}

TEST(CreateTopic, NumberOfQuestionsZeroEmptyOrALetterWritesNothing) {
  for (const char* count : {"0\r", "\r", "x\r", "-3\r"}) {
    SCOPED_TRACE(count);
    ScratchDir dir;
    EditorScript run;
    bool menuAgain = false;
    // If the count were accepted, the check would find a question screen instead of the menu title
    // at column 32, and the 5 would be typed into it.
    run.Keys(std::string("1Empty\r") + count).Check([&] { menuAgain = LocalFind(8, "M A I N    M E N U") == 32; }).Keys("5");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(menuAgain);
    EXPECT_EQ(ReadFile(kTopicFileName), "");
  }
}

TEST(CreateTopic, CountsAbove120AreAskedAgain) {
  // 300 does not fit in a byte: cut to eight bits it would be 300 - 256 = 44 and pass the limit,
  // so the full number has to be compared. 200 fits in a byte but is still over 120.
  for (const char* refused : {"121", "200", "300", "999"}) {
    SCOPED_TRACE(refused);
    ScratchDir dir;
    EditorScript run;
    std::string field;
    int cursor = 0;
    run.Keys(std::string("1Big\r") + refused + "\r")
        .Check([&] {
          field = LocalCells(53, 13, 3);
          cursor = LocalCursorColumn();
        })
        .Keys("1\r" + FillInQuestion("q", "a"))
        .Keys("5");
    EXPECT_EQ(run.Run(), 0);
    // A refused count blanks the three-digit field and puts the cursor back on its first column,
    // so the 1 that follows is a fresh entry and not a fourth digit.
    EXPECT_EQ(field, "   ");
    EXPECT_EQ(cursor, 53);
    const std::vector<Topic> topics = ReadTopics();
    ASSERT_EQ(topics.size(), 1u);
    EXPECT_EQ(TopicQuestionCount(topics[0]), 1);
  }
}

TEST(CreateTopic, OneHundredTwentyIsAcceptedAndShownInTheHeader) {
  ScratchDir dir;
  EditorScript run;
  std::string header;
  run.Keys("1Big\r120\r")
      .Check([&] {
        header = LocalRow(6);
        ExpectLocalText(33, 6, "Question ", 0x0E);
        ExpectLocalText(42, 6, "1", 0x0F);
        ExpectLocalText(43, 6, " Of ", 0x0E);
        ExpectLocalText(47, 6, "120", 0x0F);
      })
      .Keys("\x1byn")
      .Keys("5");
  EXPECT_EQ(run.Run(), 0);
  // "Question 1 Of 120" is 17 characters centred on column 41: from column 33.
  EXPECT_EQ(header, std::string(32, ' ') + "Question 1 Of 120");
}

TEST(CreateTopic, ANameOf22KeystrokesKeepsTheFirst21) {
  ScratchDir dir;
  EditorScript run;
  // a to u are 21 letters. The capital V is the 22nd keystroke and would show up in the name if a
  // surplus key replaced the last letter instead of being dropped.
  run.Keys("1abcdefghijklmnopqrstuV\r1\r" + TrueFalseQuestion("q")).Keys("5");
  EXPECT_EQ(run.Run(), 0);
  const std::vector<Topic> topics = ReadTopics();
  ASSERT_EQ(topics.size(), 1u);
  EXPECT_EQ(TopicName(topics[0]), "abcdefghijklmnopqrstu");
  EXPECT_EQ(topics[0].bytes[22], 1);
}

struct StopCase {
  const char* what;
  std::string beforeStop;  // keys of the questions before the stop and up to it
  std::string answers;     // to "Stop Here ?" and "Save Progress ? "
  int written;             // question count of the appended topic, -1 for none
};

TEST(CreateTopic, StoppingKeepsTheFinishedQuestionsOnlyWhenSaved) {
  const std::string four = ChoiceQuestion("1") + TrueFalseQuestion("2") + FillInQuestion("3", "x") +
                           TrueFalseQuestion("4");
  const std::vector<StopCase> cases = {
      {"saved during question 1", "1Line\r\x1b", "yy", -1},
      {"saved during question 5 of 10", four + "1Line 1\r\x1b", "yy", 4},
      {"saved at the kind of question 5", four + "\x1b", "yy", 4},
      {"saved at the correct letter of question 5", four + "1a\rb\rc\rd\ra\rb\rc\rd\rq\x1b", "yy", 4},
      {"saved at choice B of question 2", ChoiceQuestion("1") + "1a\rb\rc\rd\rA\r\x1b", "Yy", 1},
      {"not saved during question 5", four + "1Line\r\x1b", "yn", -1},
      {"not saved at the kind of question 2", ChoiceQuestion("1") + "\x1b", "YN", -1},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    EditorScript run;
    run.Keys("1Stops\r10\r" + c.beforeStop + c.answers).Keys("5");
    EXPECT_EQ(run.Run(), 0);
    const std::vector<Topic> topics = ReadTopics();
    // Saving needs at least one finished question: a stop in question 1 writes no topic even after
    // yy, just as a stop answered with n does.
    if (c.written < 0) {
      EXPECT_TRUE(topics.empty());
      continue;
    }
    ASSERT_EQ(topics.size(), 1u);
    EXPECT_EQ(TopicQuestionCount(topics[0]), c.written);
    EXPECT_EQ(QuestionLine(topics[0], c.written - 1, 0), std::to_string(c.written));
  }
}

TEST(CreateTopic, NoToStopHereGoesOnInTheSameFieldWithItsText) {
  ScratchDir dir;
  EditorScript run;
  std::string afterNo;
  run.Keys("1T\r1\r2abc\x1b")
      .Keys("\r\x1bn")
      .Check([&] { afterNo = LocalCells(45, 8, 5) + "|" + LocalRow(23); })
      .Keys("d\r\r\r\r" "t")
      .Keys("5");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(afterNo, "abc  |");
  const std::vector<Topic> topics = ReadTopics();
  ASSERT_EQ(topics.size(), 1u);
  EXPECT_EQ(QuestionLine(topics[0], 0, 0), "abcd");
  EXPECT_EQ(QuestionTrueFalse(topics[0], 0), 'T');
}

TEST(CreateTopic, AnArrowKeyInALineEntersTwoCharacters) {
  ScratchDir dir;
  EditorScript run;
  run.Keys("1T\r1\r2a").Extended(Scan::Left).Keys("\r\r\r\rt").Keys("5");
  EXPECT_EQ(run.Run(), 0);
  const std::vector<Topic> topics = ReadTopics();
  ASSERT_EQ(topics.size(), 1u);
  // An extended key arrives as a zero and then its scan code; 75 for Left is the letter K, and
  // both go into the text. The explicit length of 3 is needed because a plain literal would end at
  // the zero.
  EXPECT_EQ(QuestionLine(topics[0], 0, 0), std::string("a\0K", 3));
}

TEST(CreateTopic, TheCorrectLetterNeedsAToDAndSurvivesBackspace) {
  // Enter is refused until the field holds A to D in either case, and the letter is stored as a
  // capital. Backspace alone keeps the letter, so a, Backspace, Enter gives A. A new character
  // does replace it: in the last case z takes the place of a, the first Enter is refused and B
  // counts.
  const std::vector<std::pair<std::string, uint8_t>> cases = {
      {"b\r", 'B'}, {"D\r", 'D'}, {"x\r\bc\r", 'C'}, {"a\b\r", 'A'}, {"\r\r5\r\bd\r", 'D'}, {"a\bzq\r\bB\r", 'B'}};
  for (const auto& [keys, letter] : cases) {
    SCOPED_TRACE(keys);
    ScratchDir dir;
    EditorScript run;
    run.Keys("1T\r1\r1q\r\r\r\r1\r2\r3\r4\r" + keys).Keys("5");
    EXPECT_EQ(run.Run(), 0);
    const std::vector<Topic> topics = ReadTopics();
    ASSERT_EQ(topics.size(), 1u);
    EXPECT_EQ(QuestionCorrectChoice(topics[0], 0), letter);
  }
}

TEST(CreateTopic, ThirtyEightTopicsTakeAThirtyNinthAndThirtyNineTakeNoMore) {
  for (int existing : {38, 39}) {
    SCOPED_TRACE(existing);
    ScratchDir dir;
    WriteTopics(std::vector<Topic>(size_t(existing), TestTopic("T", 1)));
    EditorScript run;
    bool menuAfterOne = false;
    // With 39 topics the 1 is refused and the main menu stays, so the keys meant for the create
    // screens land in the menu. The exit code is therefore not compared. 38 + 1 and 39 + 0 both
    // end at 39 records.
    run.Keys("1").Check([&] { menuAfterOne = LocalFind(11, "Create Topic") == 35; }).Keys("New\r1\r" + TrueFalseQuestion("q") + "5");
    run.Run();
    EXPECT_EQ(menuAfterOne, existing == 39);
    EXPECT_EQ(ReadTopics().size(), 39u);
  }
}

TEST(CreateTopic, HeadersAreCentredOnColumn41AndThePanelsStandWhereTheyShould) {
  ScratchDir dir;
  EditorScript run;
  std::string name, number, kind, line1, choice, letter, trueFalse, fillIn, header10;
  run.Keys("1")
      .Check([&] { name = LocalRow(9); })
      .Keys("N\r")
      .Check([&] { number = LocalRow(13); })
      .Keys("10\r")
      .Check([&] { kind = LocalRow(10) + "|" + LocalRow(12) + "|" + LocalRow(14); })
      .Keys("1")
      .Check([&] { line1 = LocalRow(8); })
      .Keys("\r\r\r\r")
      .Check([&] { choice = LocalRow(8); })
      .Keys("a\rb\rc\rd\r")
      .Check([&] { letter = LocalRow(10); })
      .Keys("a\r2\r\r\r\r")
      .Check([&] { trueFalse = LocalRow(11); })
      .Keys("t3\r\r\r\r")
      .Check([&] { fillIn = LocalRow(11); })
      .Keys("x\r" + TrueFalseQuestion("4") + TrueFalseQuestion("5") + TrueFalseQuestion("6") +
            TrueFalseQuestion("7") + TrueFalseQuestion("8") + TrueFalseQuestion("9"))
      .Check([&] { header10 = LocalRow(6); })
      .Keys("\x1byn5");
  EXPECT_EQ(run.Run(), 0);
  // The literal is split after \xB3 because a hex escape takes in the hex digits that follow, and
  // the E of Enter is one. The slice is 1 border cell, 34 characters of label and 22 blanks, 57 in
  // total.
  EXPECT_EQ(name.substr(11, 57), "\xB3" "Enter Topic Name (21 Char's Max): " + std::string(22, ' '));
  EXPECT_EQ(number.substr(23, 35), "\xB3 Enter Number of Questions:     \xB3\xDB");
  // In the PC character set 0xB3 is the vertical frame line and 0xDB a solid block, here the
  // panel's right border and the cell beside it.
  const std::string edge = "\xB3\xDB";
  EXPECT_EQ(kind, std::string(20, ' ') + "\xB3 Which Type Of Question Is This?" + std::string(7, ' ') + edge + "|" +
                      std::string(20, ' ') + "\xB3   1. Multiple Choice" + std::string(18, ' ') + edge + "|" +
                      std::string(20, ' ') + "\xB3   3. Fill In The Blank" + std::string(16, ' ') + edge);
  EXPECT_EQ(line1, "  \xB3 Enter Text For Line #1 (30 Char's Max): " + std::string(32, ' ') + edge);
  EXPECT_EQ(choice.substr(9, 39), "\xB3 Enter Choice for A. (20 Char's Max): ");
  EXPECT_EQ(letter.substr(15, 45), "\xB3 Which One Is The Correct Answer (A,B,C,D): ");
  EXPECT_EQ(trueFalse.substr(18, 42), "\xB3 Enter Answer  (T = TRUE - F = False):   ");
  EXPECT_EQ(fillIn.substr(13, 32), "\xB3 Enter Answer (20 Char's Max): ");
  EXPECT_EQ(header10, std::string(32, ' ') + "Question 10 Of 10");
}

}  // namespace
