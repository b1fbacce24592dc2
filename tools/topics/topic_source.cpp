#include "tools/topics/topic_source.h"

#include <cstdio>

#include "common/text.h"
#include "tools/topics/cp437_text.h"

using namespace TopicLayout;
using namespace QuestionLayout;

namespace {

struct SourceLine {
  int number = 0;    // from 1
  std::string text;  // trimmed, code page 437
};

// failed concerns this source alone, since the caller's list may already hold problems of other
// files.
struct SourceReader {
  std::string file;
  std::vector<std::string>* problems = nullptr;
  bool failed = false;

  void Problem(int line, const std::string& message) {
    failed = true;
    problems->push_back(file + ":" + std::to_string(line) + ": " + message);
  }
};

std::string_view Trimmed(std::string_view s) {
  // Taking off "\r" as well lets files with CRLF line ends read like the others.
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool IsQuoted(std::string_view value) {
  // The size test keeps a single quote character from serving as both the opening and the closing
  // one.
  return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// A value in double quotes stands exactly as written between them.
std::string Unquoted(std::string_view value) {
  // Only the outer pair goes, and nothing inside is an escape, so quotes within the text stay as
  // they are.
  if (IsQuoted(value)) return std::string(value.substr(1, value.size() - 2));
  return std::string(value);
}

void CheckLength(SourceReader& in, int line, const std::string& text, size_t max,
                 const std::string& field) {
  // The text is in code page 437 by now, one byte per character, so size() is the number of
  // characters.
  if (text.size() > max)
    in.Problem(line, field + " is " + std::to_string(text.size()) + " characters, at most " +
                         std::to_string(max));
}

// A choice line of a multiple-choice question: the letter, then a blank or
// the line's end.
bool IsChoiceLine(std::string_view line, char letter) {
  // A bare "A" is a choice with empty text, while "Apple" is no choice line at all.
  return !line.empty() && line[0] == letter && (line.size() == 1 || line[1] == ' ');
}

// block must hold at least its header line. With store false the question is checked in full but
// not added to the topic.
void ReadQuestion(SourceReader& in, const std::vector<SourceLine>& block, Topic& topic,
                  bool store) {
  const SourceLine& header = block[0];
  std::string_view head = header.text;
  // Without a blank, space is npos and kind becomes the whole header, which leaves answer empty.
  size_t space = head.find(' ');
  std::string_view kind = head.substr(0, space);
  std::string_view answer =
      space == std::string_view::npos ? std::string_view{} : Trimmed(head.substr(space + 1));

  QuestionText q{};
  if (kind == "MC") {
    q.kind = kKindMultipleChoice;
    if (answer.size() != 1 || answer[0] < 'A' || answer[0] > 'D')
      in.Problem(header.number, "MC needs the correct choice, A, B, C or D");
    else
      q.correctChoice = uint8_t(answer[0]);
  } else if (kind == "TF") {
    q.kind = kKindTrueFalse;
    if (answer != "T" && answer != "F")
      in.Problem(header.number, "TF needs T or F");
    else
      q.trueFalse = uint8_t(answer[0]);
  } else if (kind == "FILL") {
    q.kind = kKindFillIn;
    if (answer.empty()) in.Problem(header.number, "FILL needs the answer");
    // Quotes keep blanks at the ends of an answer. They also count as text in the test above, so
    // FILL "" is accepted with an empty answer.
    q.choices[0] = Unquoted(answer);
    CheckLength(in, header.number, q.choices[0], ChoiceMax, "answer");
  } else if (kind == "TOPIC") {
    in.Problem(header.number, "a second TOPIC line: a source holds one topic");
    return;
  } else {
    in.Problem(header.number,
               "a question starts with MC, TF or FILL, not \"" + Cp437ToUtf8(head) + "\"");
    return;
  }

  int textLines = 0, choices = 0;
  bool tooManyLines = false;
  for (size_t i = 1; i < block.size(); ++i) {
    const SourceLine& line = block[i];
    // Only the next letter in order counts as a choice: before choice A, a line starting with "B "
    // is still question text. A quoted line starts with a quote character and so does not match.
    if (q.kind == kKindMultipleChoice && choices < 4 &&
        IsChoiceLine(line.text, char('A' + choices))) {
      const std::string letter(1, char('A' + choices));
      q.choices[choices] = Unquoted(Trimmed(std::string_view(line.text).substr(1)));
      CheckLength(in, line.number, q.choices[choices], ChoiceMax, "choice " + letter);
      ++choices;
      continue;
    }
    // Once choices have begun, a line that is not the next one has no place in the question.
    if (choices > 0) {
      in.Problem(line.number, choices == 4 ? "a line after choice D"
                                           : "question text after the choices");
      continue;
    }
    if (textLines == 4) {
      // Reported once per question, however many lines are too many.
      if (!tooManyLines) in.Problem(line.number, "more than four lines of question text");
      tooManyLines = true;
      continue;
    }
    q.lines[textLines] = Unquoted(line.text);
    CheckLength(in, line.number, q.lines[textLines],
                LineMax, "question line " + std::to_string(textLines + 1));
    ++textLines;
  }
  if (textLines == 0) in.Problem(header.number, "a question without text");
  if (q.kind == kKindMultipleChoice && choices < 4)
    in.Problem(header.number, "a multiple-choice question needs choices A to D");
  // Also reached after a problem; ReadTopicSource then clears the whole topic at the end.
  if (store) TopicAddQuestion(topic, q);
}

}  // namespace

bool ReadTopicSource(std::string_view fileName, std::string_view text,
                     const SourceOptions& options, Topic& topic,
                     std::vector<std::string>& problems) {
  SourceReader in{std::string(fileName), &problems, false};
  TopicClear(topic);
  if (text.find('\0') != std::string_view::npos) {
    problems.push_back(in.file + ": not a text file (it holds NUL bytes)");
    return false;
  }
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // an editor's byte order mark

  // Blocks of lines between empty lines, comments left out.
  std::vector<std::vector<SourceLine>> blocks(1);
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    const std::string_view raw = NextPiece(text, start, '\n');
    ++number;
    if (!raw.empty() && raw[0] == '#') continue;
    std::string_view trimmed = Trimmed(raw);
    if (trimmed.empty()) {
      if (!blocks.back().empty()) blocks.emplace_back();
      continue;
    }
    SourceLine line;
    line.number = number;
    std::string error;
    if (!Utf8ToCp437(trimmed, options.transliterate, line.text, error)) in.Problem(number, error);
    blocks.back().push_back(std::move(line));
  }
  if (blocks.back().empty()) blocks.pop_back();

  if (blocks.empty() || blocks[0][0].text.rfind("TOPIC", 0) != 0 ||
      (blocks[0][0].text.size() > 5 && blocks[0][0].text[5] != ' ')) {
    in.Problem(blocks.empty() ? 1 : blocks[0][0].number, "a source starts with TOPIC <name>");
    return false;
  }
  const SourceLine topicLine = blocks[0][0];  // a copy: the block loses it below
  std::string_view nameValue = Trimmed(std::string_view(topicLine.text).substr(5));
  if (nameValue.empty()) in.Problem(topicLine.number, "TOPIC needs the topic's name");
  std::string name = Unquoted(nameValue);
  CheckLength(in, topicLine.number, name, NameMax, "topic name");
  SetTopicName(topic, name);
  blocks[0].erase(blocks[0].begin());
  if (blocks[0].empty()) blocks.erase(blocks.begin());

  int questions = 0;
  for (const auto& block : blocks) {
    if (questions == MaxQuestions)
      in.Problem(block[0].number,
                 "more than " + std::to_string(MaxQuestions) + " questions in one topic");
    ReadQuestion(in, block, topic, questions < MaxQuestions);
    if (questions <= MaxQuestions) ++questions;
  }
  if (questions == 0) in.Problem(topicLine.number, "the topic has no questions");
  if (in.failed) TopicClear(topic);
  return !in.failed;
}

namespace {

// These are the values that reading would change: an empty one would vanish, outer blanks would be
// trimmed, and text already in quotes would lose them.
bool NeedsQuotes(std::string_view value) {
  return value.empty() || value.front() == ' ' || value.back() == ' ' || IsQuoted(value);
}

std::string Value(std::string_view cp437) {
  std::string text = Cp437ToUtf8(cp437);
  return NeedsQuotes(cp437) ? "\"" + text + "\"" : text;
}

// A question line that would read as a comment or as a choice is quoted.
std::string TextLine(std::string_view cp437, bool multipleChoice) {
  bool looksLikeChoice = false;
  // Tests all four letters, although the reader expects only A at this point. The extra quotes do
  // no harm, since reading takes them off again.
  for (char letter = 'A'; letter <= 'D'; ++letter)
    looksLikeChoice = looksLikeChoice || IsChoiceLine(cp437, letter);
  if ((multipleChoice && looksLikeChoice) || (!cp437.empty() && cp437.front() == '#'))
    return "\"" + Cp437ToUtf8(cp437) + "\"";
  return Value(cp437);
}

}  // namespace

std::string WriteTopicSource(const Topic& topic) {
  std::string out = "# Quiz Almanac topic source; the format is in docs/topic-sources.md.\n";
  out += "TOPIC " + Value(TopicName(topic)) + "\n";
  const int count = TopicQuestionCount(topic);
  for (int q = 0; q < count && q < MaxQuestions; ++q) {
    // Any kind other than the first two is written as FILL. Export checks the file beforehand, so
    // an unknown kind does not get here from there.
    const uint8_t kind = QuestionKind(topic, q);
    out += "\n";
    if (kind == kKindMultipleChoice)
      out += std::string("MC ") + char(QuestionCorrectChoice(topic, q)) + "\n";
    else if (kind == kKindTrueFalse)
      out += std::string("TF ") + char(QuestionTrueFalse(topic, q)) + "\n";
    else
      out += "FILL " + Value(QuestionChoice(topic, q, 0)) + "\n";
    int last = 0;  // the last line with text; an empty line before it is kept as ""
    for (int line = 0; line < 4; ++line)
      if (!QuestionLine(topic, q, line).empty()) last = line;
    // Writes at least one line: a question without text gets "", because the reader refuses one
    // that has no line at all.
    for (int line = 0; line <= last; ++line)
      out += TextLine(QuestionLine(topic, q, line), kind == kKindMultipleChoice) + "\n";
    if (kind == kKindMultipleChoice)
      for (int choice = 0; choice < 4; ++choice)
        out += std::string(1, char('A' + choice)) + " " + Value(QuestionChoice(topic, q, choice)) +
               "\n";
  }
  return out;
}

// "Rock & Roll!" with number 3 gives "03-rock-roll.txt": a run of other characters becomes one
// hyphen, and hyphens at either end are left out.
std::string TopicSourceFileName(const Topic& topic, int number) {
  std::string slug;
  for (char c : TopicName(topic)) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    bool alnum = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (alnum)
      slug.push_back(c);
    else if (!slug.empty() && slug.back() != '-')
      slug.push_back('-');
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  // Reached when the name has no ASCII letter or digit, for example one made of accented letters
  // only.
  if (slug.empty()) slug = "topic";
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%02d-", number);
  return prefix + slug + ".txt";
}
