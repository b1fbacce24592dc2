// maketopics: builds a topic file from readable topic sources.
//
//   maketopics OUTPUT.TOP SOURCE...
//
// Each source file holds one topic. Lines starting with "#" are comments.
//
//   TOPIC <name>                 the topic's name, at most 21 characters
//
// followed by questions separated by empty lines. A question starts with its
// kind and answer, then one to four lines of question text (at most 30
// characters each):
//
//   MC <A-D>                     multiple choice; after the text, the four
//   A <choice>                   choices A to D (at most 20 characters each)
//   B <choice>
//   C <choice>
//   D <choice>
//
//   TF <T|F>                     true or false
//
//   FILL <answer>                fill in the blank; the answer (at most 20
//                                characters) is what the caller must type;
//                                letters are compared in upper case
//
// A source that breaks a limit is refused with its file and line, and no
// topic file is written.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/topic_record.h"

namespace {

struct SourceError {
  std::string where;
  std::string what;
};

std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

struct Reader {
  std::string file;
  std::vector<std::string> lines;
  size_t next = 0;

  bool AtEnd() const { return next >= lines.size(); }
  std::string Where() const { return file + ":" + std::to_string(next); }
  [[noreturn]] void Fail(const std::string& what) const { throw SourceError{Where(), what}; }
};

void CheckLength(const Reader& in, const std::string& text, size_t max, const char* what) {
  if (text.size() > max)
    in.Fail(std::string(what) + " longer than " + std::to_string(max) + " characters: \"" + text +
            "\"");
}

// The next line that is neither a comment nor (when skipBlank) empty.
bool NextLine(Reader& in, std::string& line, bool skipBlank) {
  while (!in.AtEnd()) {
    std::string raw = in.lines[in.next++];
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (!raw.empty() && raw[0] == '#') continue;
    std::string t = Trimmed(raw);
    if (t.empty() && skipBlank) continue;
    line = t;
    return true;
  }
  return false;
}

QuestionText ReadQuestion(Reader& in, const std::string& header) {
  QuestionText q{};
  size_t space = header.find(' ');
  std::string kind = header.substr(0, space);
  std::string answer = space == std::string::npos ? "" : Trimmed(header.substr(space + 1));
  if (kind == "MC") {
    q.kind = kKindMultipleChoice;
    if (answer.size() != 1 || answer[0] < 'A' || answer[0] > 'D') in.Fail("MC needs A, B, C or D");
    q.correctChoice = uint8_t(answer[0]);
  } else if (kind == "TF") {
    q.kind = kKindTrueFalse;
    if (answer != "T" && answer != "F") in.Fail("TF needs T or F");
    q.trueFalse = uint8_t(answer[0]);
  } else if (kind == "FILL") {
    q.kind = kKindFillIn;
    if (answer.empty()) in.Fail("FILL needs the answer");
    CheckLength(in, answer, QuestionLayout::ChoiceMax, "answer");
    q.choices[0] = answer;
  } else {
    in.Fail("a question starts with MC, TF or FILL, not \"" + header + "\"");
  }

  int textLines = 0, choices = 0;
  std::string line;
  while (NextLine(in, line, false) && !line.empty()) {
    bool choiceLine = q.kind == kKindMultipleChoice && line.size() >= 2 && line[1] == ' ' &&
                      line[0] == char('A' + choices);
    if (choiceLine) {
      std::string text = Trimmed(line.substr(2));
      CheckLength(in, text, QuestionLayout::ChoiceMax, "choice");
      q.choices[choices++] = text;
      continue;
    }
    if (choices > 0) in.Fail("question text after the choices");
    if (textLines == 4) in.Fail("more than four lines of question text");
    CheckLength(in, line, QuestionLayout::LineMax, "question line");
    q.lines[textLines++] = line;
  }
  if (textLines == 0) in.Fail("a question without text");
  if (q.kind == kKindMultipleChoice && choices != 4) in.Fail("a multiple-choice question needs choices A to D");
  return q;
}

void ReadTopic(const std::string& file, Topic& topic) {
  Reader in{file, {}, 0};
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw SourceError{file, "cannot be read"};
  for (std::string line; std::getline(stream, line);) in.lines.push_back(line);

  TopicClear(topic);
  std::string line;
  if (!NextLine(in, line, true) || line.rfind("TOPIC ", 0) != 0) in.Fail("the file must start with TOPIC <name>");
  std::string name = Trimmed(line.substr(6));
  CheckLength(in, name, TopicLayout::NameMax, "topic name");
  SetTopicName(topic, name);

  while (NextLine(in, line, true)) {
    if (TopicQuestionCount(topic) == TopicLayout::MaxQuestions)
      in.Fail("more than " + std::to_string(TopicLayout::MaxQuestions) + " questions");
    TopicAddQuestion(topic, ReadQuestion(in, line));
  }
  if (TopicQuestionCount(topic) == 0) in.Fail("a topic without questions");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: maketopics OUTPUT.TOP SOURCE...\n");
    return 2;
  }
  const int count = argc - 2;
  if (count > 39) {
    std::fprintf(stderr, "maketopics: a topic file holds at most 39 topics\n");
    return 2;
  }
  auto topics = std::make_unique<Topic[]>(count);
  try {
    for (int i = 0; i < count; ++i) ReadTopic(argv[i + 2], topics[i]);
  } catch (const SourceError& e) {
    std::fprintf(stderr, "maketopics: %s: %s\n", e.where.c_str(), e.what.c_str());
    return 1;
  }
  WriteTopicFile(argv[1], topics.get(), size_t(count));
  return 0;
}
