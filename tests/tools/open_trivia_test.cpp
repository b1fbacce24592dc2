/*
 * Checks the reading of an Open Trivia set into topic records: decoding, wrapping, the placing of
 * choices, the splitting of large categories, and the wording for what is skipped or refused. Most
 * tests build a small JSON set with Multiple and Set and pass it through Import, which expects
 * success; the sample test reads a data file instead, and the refusal test calls ReadOpenTrivia
 * itself. Questions that do not fit are skipped and counted while the import succeeds, whereas a
 * malformed set fails as a whole.
 */
#include "tools/topics/open_trivia.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/scratch_dir.h"

namespace {

// EXPECT rather than ASSERT, because an ASSERT cannot return from a function with a result; after
// a failure the test goes on with whatever was read.
OpenTriviaResult Import(const std::string& json, std::string* error = nullptr) {
  OpenTriviaResult result;
  std::string why;
  EXPECT_TRUE(ReadOpenTrivia(json, OpenTriviaOptions{}, result, why)) << why;
  if (error) *error = why;
  return result;
}

std::string Set(const nlohmann::json& results) {
  return nlohmann::json{{"response_code", 0}, {"results", results}}.dump();
}

// The choices are the same each time, so two such questions in a category differ by their text
// alone.
nlohmann::json Multiple(const std::string& category, const std::string& question) {
  // The JSON library makes an object of a brace list whose items are all pairs starting with a
  // string; the three wrong answers are no such pairs and become an array.
  return {{"type", "multiple"},
          {"category", category},
          {"question", question},
          {"correct_answer", "Right"},
          {"incorrect_answers", {"Wrong 1", "Wrong 2", "Wrong 3"}}};
}

TEST(OpenTrivia, TheSampleSetDecodesEntitiesAndKeepsWhatFits) {
  OpenTriviaResult r = Import(ReadFile(QUIZ_SOURCE_DIR "/data/trivia/open-trivia-sample.json"));
  EXPECT_EQ(OpenTriviaSummary(r), "kept 9 of 12; 3 skipped: 2 choice too long, 1 text too long");
  ASSERT_EQ(r.topics.size(), 2u);
  const Topic& music = *r.topics[0];
  EXPECT_EQ(TopicName(music), "Music & Radio");
  ASSERT_EQ(TopicQuestionCount(music), 5);
  EXPECT_EQ(QuestionLine(music, 0, 1), "on a standard modern \"full");
  EXPECT_EQ(QuestionKind(music, 1), kKindTrueFalse);
  EXPECT_EQ(QuestionTrueFalse(music, 1), 'F');
  const Topic& food = *r.topics[1];
  EXPECT_EQ(TopicName(food), "Breads & Pastries") << "its prefix dropped";
  EXPECT_EQ(QuestionLine(food, 0, 1), "the croissant's ancestor, the");
  // Code page 437 bytes. The literal is split after \x82 because the "e" that follows is a hex
  // digit and would be read as part of the escape.
  EXPECT_EQ(QuestionLine(food, 1, 1), "a cr\x8Ame br\x96l\x82" "e besides cream?");
  EXPECT_EQ(QuestionLine(food, 3, 0), "The \xAEpain au chocolat\xAF is");
  ASSERT_EQ(r.skipped.size(), 3u);
  // rfind with position 0 can match just at the start, so this compares the beginning of the line
  // and leaves the rest of the question open.
  EXPECT_EQ(SkippedQuestionLine(r.skipped[1]).rfind(
                "results[9], question: 157 characters do not fit 4 lines of 30: Pumpernickel", 0),
            0u)
      << SkippedQuestionLine(r.skipped[1]);
}

// The place must look random yet stay the same from one import to the next, so it comes from the
// question text. The sixth question repeats the first one's text with other wrong answers: it is
// kept, and its right answer lands in the same place.
TEST(OpenTrivia, PlacesTheCorrectChoiceByTheQuestionText) {
  nlohmann::json again = Multiple("C", "First question?");
  again["incorrect_answers"] = {"Other 1", "Other 2", "Other 3"};
  OpenTriviaResult r = Import(Set({Multiple("C", "First question?"), Multiple("C", "Second one?"),
                                   Multiple("C", "Third one?"), Multiple("C", "Fourth one?"),
                                   Multiple("C", "Fifth?"), again}));
  const Topic& t = *r.topics[0];
  ASSERT_EQ(TopicQuestionCount(t), 6) << "other answers, so not a repeat";
  bool placesDiffer = false;
  for (int q = 0; q < 5; ++q) {
    // A letter from 'A' to 'D'; the range is asserted first because correct - 'A' serves as an
    // index below.
    const uint8_t correct = QuestionCorrectChoice(t, q);
    ASSERT_GE(correct, 'A');
    ASSERT_LE(correct, 'D');
    EXPECT_EQ(QuestionChoice(t, q, correct - 'A'), "Right");
    int wrong = 1;
    // The wrong answers keep their order around the right one: with C correct the choices read
    // Wrong 1, Wrong 2, Right, Wrong 3.
    for (int c = 0; c < 4; ++c) {
      if (c == correct - 'A') continue;
      EXPECT_EQ(QuestionChoice(t, q, c), "Wrong " + std::to_string(wrong++));
    }
    placesDiffer = placesDiffer || correct != QuestionCorrectChoice(t, 0);
  }
  EXPECT_TRUE(placesDiffer) << "the place depends on the text";
  EXPECT_EQ(QuestionCorrectChoice(t, 5), QuestionCorrectChoice(t, 0)) << "same text, same place";
  EXPECT_EQ(QuestionChoice(t, 5, QuestionCorrectChoice(t, 5) - 'A'), "Right");
}

// 250 questions at no more than 120 to a topic need three topics, and an even split gives 84, 83
// and 83. The first topic holds questions 0 to 83, so the second begins with "Question 84". A
// category that fits one topic gets no number.
TEST(OpenTrivia, SplitsACategoryOfMoreThan120QuestionsIntoEvenNumberedTopics) {
  nlohmann::json results = nlohmann::json::array();
  const std::string category = "Entertainment: Japanese Anime & Manga";
  for (int i = 0; i < 250; ++i) results.push_back(Multiple(category, "Question " + std::to_string(i)));
  results.push_back(Multiple("Other", "Last?"));
  OpenTriviaResult r = Import(Set(results));
  ASSERT_EQ(r.topics.size(), 4u);
  EXPECT_EQ(TopicName(*r.topics[0]), "Japanese Anime 1");
  EXPECT_EQ(TopicName(*r.topics[1]), "Japanese Anime 2");
  EXPECT_EQ(TopicName(*r.topics[2]), "Japanese Anime 3");
  EXPECT_EQ(TopicName(*r.topics[3]), "Other");
  EXPECT_EQ(TopicQuestionCount(*r.topics[0]), 84);
  EXPECT_EQ(TopicQuestionCount(*r.topics[1]), 83);
  EXPECT_EQ(TopicQuestionCount(*r.topics[2]), 83);
  EXPECT_EQ(QuestionLine(*r.topics[1], 0, 0), "Question 84");
}

// One question for each reason, in the order of the results list, with "Fine?" at index 5 the one
// that is kept. The two without a code page 437 form are the star and the escape character.
TEST(OpenTrivia, SkipsWhatDoesNotFitAndCountsEachReason) {
  nlohmann::json odd = Multiple("C", "Odd one");
  odd["incorrect_answers"] = {"only", "two"};
  nlohmann::json maybe = {{"type", "boolean"}, {"category", "C"}, {"question", "Is it?"},
                          {"correct_answer", "Maybe"}, {"incorrect_answers", {"True"}}};
  nlohmann::json star = Multiple("C", "A \u2605 star?");
  // An escape character with the terminal's clear-screen sequence; the message must show it as
  // "?".
  nlohmann::json escape = Multiple("C", "Sneaky \u001b[2J clear");
  nlohmann::json essay = Multiple("C", "Essay?");
  essay["type"] = "essay";
  // The 31 sevens are one word longer than a line, so no wrapping can help. The last question
  // differs from "Fine?" by a capital letter and still counts as a repeat.
  OpenTriviaResult r = Import(Set({odd, maybe, star, escape, essay, Multiple("C", "Fine?"),
                                   Multiple("C", std::string(5, 'x') + " " + std::string(31, '7')),
                                   Multiple("C", "fine?")}));
  EXPECT_EQ(OpenTriviaSummary(r),
            "kept 1 of 8; 7 skipped: 1 not four choices, 1 answer not True or False, "
            "2 character without a code page 437 form, 1 type neither multiple nor boolean, "
            "1 text too long, 1 repeated question; --transliterate would keep 1 more");
  EXPECT_EQ(SkippedQuestionLine(r.skipped[3]),
            "results[3], question: control character U+001B is not allowed: Sneaky ?[2J clear")
      << "the escape never reaches the sysop's terminal";
  EXPECT_EQ(SkippedQuestionLine(r.skipped[6]),
            "results[7], question: the same as results[5]: fine?");
}

// Runs of blanks shrink to one. A word of exactly 30 fills a line, so the next word starts
// another; a word of 31 is refused, and so is a text that needs a fifth line.
TEST(OpenTrivia, WrapsQuestionTextIntoFourLinesOf30) {
  std::string lines[4];
  ASSERT_TRUE(WrapQuestionText("one two  three", lines));
  EXPECT_EQ(lines[0], "one two three");
  const std::string word30(30, 'w');
  ASSERT_TRUE(WrapQuestionText(word30 + " " + word30 + " a b", lines));
  EXPECT_EQ(lines[0], word30);
  EXPECT_EQ(lines[1], word30);
  EXPECT_EQ(lines[2], "a b");
  EXPECT_FALSE(WrapQuestionText(std::string(31, 'x'), lines));
  EXPECT_FALSE(WrapQuestionText(word30 + " " + word30 + " " + word30 + " " + word30 + " x", lines));
}

// A set with response_code 1 and an empty list must be refused for the code, which explains why
// the list is empty.
TEST(OpenTrivia, RefusesWhatIsNotAnOpenTriviaSet) {
  const std::pair<std::string, std::string> cases[] = {
      {"{\"results\": [", "not valid JSON: "},
      {"[1, 2]", "not an open trivia set: no \"results\" list"},
      {"{\"questions\": []}", "not an open trivia set: no \"results\" list"},
      {"{\"results\": {}}", "not an open trivia set: \"results\" is not a list"},
      {"{\"response_code\": 0, \"results\": []}",
       "the set holds no questions (its \"results\" list is empty)"},
      {"{\"response_code\": 1, \"results\": []}",
       "the set's response_code is 1, not 0 (no questions were sent)"},
      {"{\"results\": [{\"type\": \"boolean\", \"category\": \"C\", \"question\": 5}]}",
       "results[0]: \"question\" is missing or not a string"},
      {"{\"results\": [\"What?\"]}", "results[0] is not an object"},
      {"{\"results\": [{\"type\": \"boolean\", \"category\": \"C\", \"question\": \"Q\", "
       "\"correct_answer\": \"True\"}]}",
       "results[0]: \"incorrect_answers\" is missing or not a list"},
      {"{\"results\": [\"caf\xE9\"]}", "not valid JSON: "},
      {"{\"results\": [1e99999]}", "not valid JSON: "},  // a number past a double
  };
  for (const auto& [json, message] : cases) {
    OpenTriviaResult result;
    std::string error;
    EXPECT_FALSE(ReadOpenTrivia(json, OpenTriviaOptions{}, result, error)) << json;
    // Compared up to the length of the expected text, since what follows "not valid JSON: " may be
    // the JSON library's own wording.
    EXPECT_EQ(error.substr(0, message.size()), message) << json;
  }
}

}  // namespace
