/*
 * Turns a JSON trivia set into topics. ReadOpenTrivia checks the outer structure, then passes each
 * entry through ReadEntry, which checks the fields, to Builder::Add, which converts, wraps and
 * files the question under its category. MakeTopics runs once after the last entry and cuts the
 * collected lists into topics. A malformed entry ends the whole read with an error, while a
 * well-formed one that does not fit is only counted and skipped.
 */
#include "tools/topics/open_trivia.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>

#include "tools/topics/cp437_text.h"
#include "tools/topics/html_entities.h"

using json = nlohmann::json;
using namespace TopicLayout;
using namespace QuestionLayout;

namespace {

// Runs of blanks, tabs and line ends become one blank; the ends are trimmed.
std::string Collapsed(std::string_view text) {
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (blank) {
      // A blank is added only after a non-blank, which drops leading blanks and leaves at most one
      // at the end for the last loop to remove.
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// FNV-1a: a fixed spread of the question's text over the four places.
int ChoicePlace(const std::string (&lines)[4]) {
  uint32_t hash = 2166136261u;
  // The line end added to each line makes the wrapping part of the hash, so the same words broken
  // differently may get another place. The unsigned arithmetic wraps round by definition.
  for (const std::string& line : lines)
    for (char c : line + "\n") hash = (hash ^ uint8_t(c)) * 16777619u;
  return int(hash % 4);
}

// Cuts to room bytes, then drops blanks the cut left at the end: "Entertainment: Video Games" cut
// to 21 ends in a blank and comes out as "Entertainment: Video".
std::string CutName(std::string name, size_t room) {
  if (name.size() > room) name.resize(room);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// One entry as it stands in the JSON: still UTF-8, with its character references not yet decoded.
struct Entry {
  std::string type, category, question, correct;
  std::vector<std::string> incorrect;
};

// Every type is checked before its value is fetched, because the caller's try block covers only
// the parsing and a wrong type would throw here.
bool ReadEntry(const json& item, size_t index, Entry& entry, std::string& error) {
  const std::string where = "results[" + std::to_string(index) + "]";
  if (!item.is_object()) {
    error = where + " is not an object";
    return false;
  }
  for (const char* field : {"type", "category", "question", "correct_answer"}) {
    auto it = item.find(field);
    if (it == item.end() || !it->is_string()) {
      error = where + ": \"" + field + "\" is missing or not a string";
      return false;
    }
  }
  auto incorrect = item.find("incorrect_answers");
  if (incorrect == item.end() || !incorrect->is_array()) {
    error = where + ": \"incorrect_answers\" is missing or not a list";
    return false;
  }
  for (const json& answer : *incorrect) {
    if (!answer.is_string()) {
      error = where + ": \"incorrect_answers\" holds something other than strings";
      return false;
    }
    entry.incorrect.push_back(answer.get<std::string>());
  }
  entry.type = item["type"].get<std::string>();
  entry.category = item["category"].get<std::string>();
  entry.question = item["question"].get<std::string>();
  entry.correct = item["correct_answer"].get<std::string>();
  return true;
}

// Holds references to the caller's options and result, so it must not outlive them. The map sorts
// its keys, which is why names keeps the order of appearance separately.
struct Builder {
  const OpenTriviaOptions& options;
  OpenTriviaResult& result;
  std::vector<std::string> names;                    // topic names in order of appearance
  std::map<std::string, std::vector<QuestionText>> questions;

  // Counts the reason and records the question. The list of reasons is searched in order, so a new
  // one goes to the end.
  void Skip(size_t index, const std::string& reason, const std::string& text) {
    bool found = false;
    for (auto& [known, count] : result.skippedBy)
      if (known == reason) {
        ++count;
        found = true;
      }
    if (!found) result.skippedBy.emplace_back(reason, 1);
    result.skipped.push_back("results[" + std::to_string(index) + "]: " + reason + ": " +
                             DisplayText(Collapsed(DecodeHtmlEntities(text))));
  }

  // References are decoded before blanks are collapsed, so a line end written as "&#10;" becomes a
  // blank instead of a refused control character.
  bool Convert(const std::string& text, std::string& out) {
    std::string error;
    return Utf8ToCp437(Collapsed(DecodeHtmlEntities(text)), options.transliterate, out, error);
  }

  void Add(size_t index, const Entry& entry) {
    QuestionText q{};
    std::string text, correct;
    if (!Convert(entry.question, text) || !Convert(entry.correct, correct))
      return Skip(index, "character without a code page 437 form", entry.question);
    // The text is already in code page 437 here, so the lengths compared are characters, one byte
    // each. This also fills q.lines, which ChoicePlace needs below.
    if (!WrapQuestionText(text, q.lines)) return Skip(index, "text too long", entry.question);
    // Wrapping an empty text succeeds and leaves all four lines empty, so that case is caught
    // here.
    if (q.lines[0].empty()) return Skip(index, "no question text", entry.question);
    if (entry.type == "boolean") {
      q.kind = kKindTrueFalse;
      if (correct == "True" || correct == "true")
        q.trueFalse = 'T';
      else if (correct == "False" || correct == "false")
        q.trueFalse = 'F';
      else
        return Skip(index, "answer not True or False", entry.question);
    } else if (entry.type == "multiple") {
      q.kind = kKindMultipleChoice;
      // The loops below index exactly three wrong answers.
      if (entry.incorrect.size() != 3) return Skip(index, "not four choices", entry.question);
      std::string wrong[3];
      for (int i = 0; i < 3; ++i)
        if (!Convert(entry.incorrect[size_t(i)], wrong[i]))
          return Skip(index, "character without a code page 437 form", entry.question);
      if (correct.size() > ChoiceMax) return Skip(index, "choice too long", entry.question);
      for (const std::string& choice : wrong)
        if (choice.size() > ChoiceMax) return Skip(index, "choice too long", entry.question);
      const int place = ChoicePlace(q.lines);
      // next moves on only when a wrong answer is used. With place 2, slots 0 and 1 take wrong[0]
      // and wrong[1], slot 2 the correct one and slot 3 wrong[2]; correctChoice is then 'C'.
      for (int slot = 0, next = 0; slot < 4; ++slot)
        q.choices[slot] = slot == place ? correct : wrong[next++];
      q.correctChoice = uint8_t('A' + place);
    } else {
      return Skip(index, "type neither multiple nor boolean", entry.question);
    }
    std::string name, nameError;
    // Category names are transliterated whatever the options say and the result is ignored, so an
    // odd character in a category does not cost the question.
    Utf8ToCp437(Collapsed(DecodeHtmlEntities(entry.category)), true, name, nameError);
    name = CutName(name, NameMax);
    // Categories whose names are equal after the cut share one list. The name must be looked up
    // before questions[name] creates it.
    if (questions.find(name) == questions.end()) names.push_back(name);
    questions[name].push_back(q);
    ++result.kept;
  }

  void MakeTopics() {
    for (const std::string& name : names) {
      const auto& list = questions[name];
      // With a limit of 120, a list of 250 gives parts of 120, 120 and 10, the later ones numbered
      // 2 and 3.
      for (size_t first = 0, part = 1; first < list.size(); first += MaxQuestions, ++part) {
        auto topic = std::make_unique<Topic>();
        TopicClear(*topic);
        const std::string suffix = part == 1 ? "" : " " + std::to_string(part);
        // The name gives way to the suffix: with 21 characters and " 2", 19 are left for the name.
        SetTopicName(*topic, CutName(name, NameMax - suffix.size()) + suffix);
        for (size_t i = first; i < list.size() && i < first + MaxQuestions; ++i)
          TopicAddQuestion(*topic, list[i]);
        result.topics.push_back(std::move(topic));
      }
    }
  }
};

}  // namespace

bool WrapQuestionText(std::string_view text, std::string (&lines)[4]) {
  for (std::string& line : lines) line.clear();
  int line = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (word.size() > LineMax) return false;
    // The 1 is the blank between words: with a limit of 30, a word of 10 still fits on a line of
    // 19 but moves on from a line of 20.
    if (!lines[line].empty() && lines[line].size() + 1 + word.size() > LineMax) {
      // Lines already filled stay filled when this fails, so the caller should not use them after
      // false.
      if (++line == 4) return false;
    }
    if (!lines[line].empty()) lines[line].push_back(' ');
    lines[line].append(word);
  }
  return true;
}

bool ReadOpenTrivia(std::string_view text, const OpenTriviaOptions& options,
                    OpenTriviaResult& result, std::string& error) {
  result = OpenTriviaResult{};
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& e) {  // a syntax error, or a number out of range
    std::string what = e.what();
    // The library's messages begin with an identifier in square brackets, which is cut off here.
    size_t detail = what.find("] ");
    error = "not valid JSON: " + (detail == std::string::npos ? what : what.substr(detail + 2));
    return false;
  }
  if (!document.is_object() || !document.contains("results")) {
    error = "not an open trivia set: no \"results\" list";
    return false;
  }
  const json& results = document["results"];
  if (!results.is_array()) {
    error = "not an open trivia set: \"results\" is not a list";
    return false;
  }
  // The code may be absent, but if present it must be the integer 0. It is checked before the
  // empty list so that the sender's code is what gets reported.
  if (document.contains("response_code")) {
    const json& code = document["response_code"];
    if (!code.is_number_integer() || code.get<long long>() != 0) {
      error = "the set's response_code is " + code.dump() + ", not 0 (no questions were sent)";
      return false;
    }
  }
  if (results.empty()) {
    error = "the set holds no questions (its \"results\" list is empty)";
    return false;
  }
  Builder builder{options, result, {}, {}};
  for (size_t i = 0; i < results.size(); ++i) {
    Entry entry;
    // On this failure no topics have been made, but result keeps the counts so far.
    if (!ReadEntry(results[i], i, entry, error)) return false;
    ++result.total;
    builder.Add(i, entry);
  }
  builder.MakeTopics();
  return true;
}

std::string OpenTriviaSummary(const OpenTriviaResult& result) {
  std::string text =
      "kept " + std::to_string(result.kept) + " of " + std::to_string(result.total);
  // Add either keeps or skips an entry, so this equals the sum of the counts in skippedBy.
  const int skipped = result.total - result.kept;
  if (skipped > 0) {
    text += "; " + std::to_string(skipped) + " skipped: ";
    for (size_t i = 0; i < result.skippedBy.size(); ++i) {
      if (i > 0) text += ", ";
      text += std::to_string(result.skippedBy[i].second) + " " + result.skippedBy[i].first;
    }
  }
  return text;
}
