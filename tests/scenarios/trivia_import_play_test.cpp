// A topic imported from an open trivia set with the built quiztopics, played
// through to the day's end on the built door: every question shows as the
// topic file holds it and every right answer counts.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/player_layout.h"
#include "common/topic_record.h"
#include "tests/scenarios/blackbox_caller.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr int kQuestions = 10;

// Builds ten questions as a trivia-API reply: even indexes are true/false and odd ones multiple
// choice, so both kinds are played in one day. The texts carry HTML entities for the importer to
// decode.
std::string TriviaSet() {
  nlohmann::json results = nlohmann::json::array();
  for (int i = 0; i < kQuestions; ++i) {
    const std::string n = std::to_string(i + 1);
    if (i % 2 == 0) {
      // The answer alternates among the true/false questions: indexes 0, 4 and 8 are True, 2 and 6
      // False, so answering with one fixed key would fail.
      results.push_back(
          {{"type", "boolean"},
           {"category", "Science: Computers"},
           {"question", "Is computer fact number " + n + " about a caf&eacute; true?"},
           {"correct_answer", i % 4 == 0 ? "True" : "False"},
           {"incorrect_answers", {i % 4 == 0 ? "False" : "True"}}});
    } else {
      results.push_back(
          {{"type", "multiple"},
           {"category", "Science: Computers"},
           {"question", "Question " + n +
                            ": which of these is the supercalifragilisticexpialidocious "
                            "answer to &quot;this&quot; question?"},
           {"correct_answer", "Right " + n},
           {"incorrect_answers", {"Wrong A" + n, "Wrong B" + n, "Wrong C" + n}}});
    }
  }
  return nlohmann::json{{"response_code", 0}, {"results", results}}.dump();
}

// The question of the topic on the caller's screen, or -1.
int QuestionOnScreen(const CallerScreen& s, const Topic& topic) {
  // A question counts as found once its first line and its prompt (the true/false prompt, or
  // choice D) are both there, so a half-drawn one is not answered too early. The extra blank
  // rejects a line that merely begins like the one on screen.
  for (int q = 0; q < TopicQuestionCount(topic); ++q) {
    const std::string line = QuestionLine(topic, q, 0);
    if (ScreenText(s, 47, 12, int(line.size()) + 1) != line + " ") continue;
    const bool prompt = QuestionKind(topic, q) == kKindTrueFalse
                            ? ShowsAt(s, 51, 17, "True Or False ? (T/F)")
                            : ShowsAt(s, 51, 20, "D. " + QuestionChoice(topic, q, 3));
    if (prompt) return q;
  }
  return -1;
}

TEST(TriviaImportPlay, AnImportedTopicPlaysAsTheFileHoldsIt) {
  ScratchDir dir;
  WriteFile("set.json", TriviaSet());
  ChildProcess tool;
  tool.Start(QuizBinary("quiztopics"), {"import-json", "set.json", "-o", "QUIZALMA.TOP"});
  ASSERT_EQ(tool.Wait(), 0);
  const std::string file = ReadFile("QUIZALMA.TOP");
  // The file must be exactly one record, which also makes the copy below stay within the string.
  ASSERT_EQ(file.size(), TopicLayout::RecordSize);
  Topic topic;
  std::memcpy(topic.bytes, file.data(), TopicLayout::RecordSize);
  ASSERT_EQ(TopicName(topic), "Computers");
  ASSERT_EQ(TopicQuestionCount(topic), kQuestions);
  // Byte 82h is the accented e of code page 437, which the caller's terminal shows for the decoded
  // entity.
  EXPECT_EQ(QuestionLine(topic, 0, 1), "about a caf\x82 true?");
  EXPECT_EQ(QuestionLine(topic, 1, 1), "the supercalifragilisticexpi-") << "hyphenated";

  // A day of ten questions uses up the whole topic, and with no make-up days the score prompt
  // follows the tenth answer.
  WriteInstallation({.questionsPerDay = kQuestions, .makeUpDaysPerDay = 0});
  DoorCaller call;
  ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) {
    return ShowsAt(s, 36, 16, " Quit to BBS");
  })) << call.Dump();
  call.Keys("1");
  // The name alone is not enough: background 7 shows that the selection bar is on the topic before
  // Enter is sent.
  ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) {
    return ShowsAt(s, 53, 9, "Computers") && s.Background(53, 9) == 7;
  })) << call.Dump();
  call.Keys("\r");
  std::vector<bool> asked(kQuestions, false);
  for (int n = 0; n < kQuestions; ++n) {
    // Set by the wait's lambda on each look at the screen, so after a successful wait it is the
    // index of the question shown.
    int q = -1;
    ASSERT_TRUE(call.WaitFor([&](const CallerScreen& s) {
      return (q = QuestionOnScreen(s, topic)) >= 0;
    })) << call.Dump();
    const CallerScreen& s = call.Screen();
    for (int line = 1; line < 4; ++line)
      EXPECT_TRUE(ShowsAt(s, 47, 12 + line, QuestionLine(topic, q, line))) << call.Dump();
    asked[size_t(q)] = true;
    const bool trueFalse = QuestionKind(topic, q) == kKindTrueFalse;
    // The key is taken from the imported record, so the test need not know which letter the
    // importer gave the right choice.
    call.Keys(std::string(
        1, char(trueFalse ? QuestionTrueFalse(topic, q) : QuestionCorrectChoice(topic, q))));
    ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) {
      return ShowsAt(s, 56, 22, "* Correct *");
    })) << call.Dump();
    // Wait for the old question to be cleared; otherwise the next pass could recognise it again
    // and answer it twice.
    ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) { return s.Char(47, 12) == ' '; }))
        << call.Dump();
  }
  ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) {
    return ShowsAt(s, 53, 15, "View Scores? [Y/N]");
  })) << call.Dump();
  call.Keys("N");
  ASSERT_EQ(call.End(), 0) << call.Dump();
  // Ten passes that fill ten entries mean that no question was repeated, in whatever order they
  // came.
  EXPECT_EQ(asked, std::vector<bool>(kQuestions, true));

  const std::string players = ReadFile(kPlayerFileName);
  ASSERT_EQ(players.size(), kPlayerRecordSize);
  // Byte q of the answered map holds question index q, whatever order the door asked in.
  for (int q = 0; q < kQuestions; ++q)
    EXPECT_EQ(uint8_t(players[PlayerLayout::AnsweredMap + size_t(q)]), q) << "question " << q;
  EXPECT_EQ(uint8_t(players[PlayerLayout::MonthRight]), kQuestions);
}

}  // namespace
