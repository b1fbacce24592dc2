#pragma once
// The open trivia sets that boards share as JSON:
//   {"response_code":0,"results":[{"type":"multiple"|"boolean","category":...,
//     "question":...,"correct_answer":...,"incorrect_answers":[...]}, ...]}
// with HTML character references in the texts.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/topic_record.h"

struct OpenTriviaOptions {
  bool transliterate = false;  // characters without a code page 437 form
};

struct OpenTriviaResult {
  std::vector<std::unique_ptr<Topic>> topics;  // one per category, in order of appearance
  int total = 0, kept = 0;
  // How many were skipped for each reason, in the order the reasons first came up.
  std::vector<std::pair<std::string, int>> skippedBy;
  std::vector<std::string> skipped;  // each skipped question: "results[7]: reason: text"
};

// Builds the topics: one per category (its name cut to 21 characters, a
// category of more than 120 questions split into "Name", "Name 2", ...); a
// question's text word-wrapped into at most four lines of 30; the correct
// choice of a multiple-choice question placed where the question's text
// says (the same text, the same place). A question that does not fit is
// skipped. False with error when the text is not such a set.
bool ReadOpenTrivia(std::string_view json, const OpenTriviaOptions& options,
                    OpenTriviaResult& result, std::string& error);

// "kept 412 of 450; 38 skipped: 30 text too long, 8 choice too long".
std::string OpenTriviaSummary(const OpenTriviaResult& result);

// Question text word-wrapped into lines of at most 30 characters; false when
// a word is longer than a line or more than four lines are needed.
bool WrapQuestionText(std::string_view text, std::string (&lines)[4]);
