#pragma once
// The open trivia sets that boards share as JSON:
//   {"response_code":0,"results":[{"type":"multiple"|"boolean","category":...,
//     "question":...,"correct_answer":...,"incorrect_answers":[...]}, ...]}
// with HTML character references in the texts, or every string in base64 or
// in percent-encoding (trivia_encoding.h).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/topic_record.h"
#include "tools/topics/question_wrap.h"
#include "tools/topics/trivia_encoding.h"

struct OpenTriviaOptions {
  bool transliterate = false;  // characters without a code page 437 form
  // Only these categories when any are named, never the excluded ones; each
  // the category's whole name or its part behind "Prefix: ", letter case aside.
  std::vector<std::string> categories, excluded;
  int room = 40;                        // topics the file has room for
  std::vector<std::string> takenNames;  // names of the topics already in the file
};

// A question that was not kept, and where it failed.
struct SkippedQuestion {
  size_t index = 0;      // in the set's "results"
  std::string reason;    // as counted: "choice too long"
  std::string field;     // "question", "correct answer", "incorrect answer 2", "category", "type"
  std::string detail;    // "23 characters, at most 20"
  std::string question;  // its text, decoded (UTF-8)
};

// Questions of a category that found no room in the file.
struct LeftOutCategory {
  std::string category;  // UTF-8
  int questions = 0;
};

struct OpenTriviaResult {
  std::vector<std::unique_ptr<Topic>> topics;  // in the order the categories first came
  TriviaEncoding encoding = TriviaEncoding::Plain;
  int total = 0, kept = 0;  // kept: in the topics
  int notChosen = 0;        // in categories not chosen (--category, --exclude)
  int moreIfTransliterated = 0;
  int categories = 0;  // categories with a question that could be kept
  // How many were skipped for each reason, in the order the reasons first came up.
  std::vector<std::pair<std::string, int>> skippedBy;
  std::vector<SkippedQuestion> skipped;
  std::vector<LeftOutCategory> leftOut;
};

// Builds the topics (docs/topic-sources.md): the set's encoding found and
// decoded; each question checked and laid out, exact repeats kept once; the
// categories fitted into options.room topics (topic_plan.h). False with error
// when the text is not such a set, mixes encodings or names an unknown
// category.
bool ReadOpenTrivia(std::string_view json, const OpenTriviaOptions& options,
                    OpenTriviaResult& result, std::string& error);
// The same without copying the text: json is read where it is, grown for the
// parser to read ahead (in place when it has kInputReadAhead bytes of room,
// as ReadInputFile leaves) and given back as it was.
bool ReadOpenTrivia(std::string& json, const OpenTriviaOptions& options, OpenTriviaResult& result,
                    std::string& error);

// "kept 412 of 450; 38 skipped: 30 text too long, 8 choice too long", then
// what found no room and what --transliterate would add.
std::string OpenTriviaSummary(const OpenTriviaResult& result);

// "results[7], incorrect answer 2: 23 characters, at most 20: What is ...",
// the texts as the sysop's terminal may show them.
std::string SkippedQuestionLine(const SkippedQuestion& skipped);
