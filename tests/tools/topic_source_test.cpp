/*
 * Tests the text form of a topic in both directions. Source text goes through ReadTopicSource,
 * which fills a Topic and a list of problems, and the result is read back with the topic
 * accessors; the writing tests build a Topic and compare the text or file name made from it.
 * Limits count characters, and the stored text is in code page 437. A source with any problem
 * gives no questions at all, but its problems are collected and not cut off at the first.
 */
#include "tools/topics/topic_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The outcome of one read. The topic lives on the heap and belongs to this struct, so it moves
// along when the struct is returned.
struct Read {
  bool ok = false;
  std::vector<std::string> problems;
  std::unique_ptr<Topic> topic = std::make_unique<Topic>();
};

// No file is opened: t.txt is just the name that the messages begin with.
Read ReadSource(const std::string& text, bool transliterate = false) {
  Read r;
  r.ok = ReadTopicSource("t.txt", text, SourceOptions{transliterate}, *r.topic, r.problems);
  return r;
}

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// A complete choice question that ends with a single line break, so a test must add the empty line
// before the next question.
const std::string kMc = "MC B\nWhat is it?\nA one\nB two\nC three\nD four\n";

TEST(TopicSource, ReadsEveryKindWithItsAnswer) {
  // Blanks around the name are dropped but the two inside it stay. The comment line above TOPIC is
  // passed over, so TOPIC need not be on the first line of the file.
  Read r = ReadSource("# a comment\nTOPIC  Mixed  Bag \n\n" + kMc +
                      "\nTF F\nThe sun is cold.\n\nFILL paris\nThe capital\nof France?\n");
  ASSERT_TRUE(r.ok) << r.problems.front();
  const Topic& t = *r.topic;
  EXPECT_EQ(TopicName(t), "Mixed  Bag");
  ASSERT_EQ(TopicQuestionCount(t), 3);
  EXPECT_EQ(QuestionKind(t, 0), kKindMultipleChoice);
  EXPECT_EQ(QuestionCorrectChoice(t, 0), 'B');
  EXPECT_EQ(QuestionChoice(t, 0, 3), "four");
  EXPECT_EQ(QuestionKind(t, 1), kKindTrueFalse);
  EXPECT_EQ(QuestionTrueFalse(t, 1), 'F');
  EXPECT_EQ(QuestionKind(t, 2), kKindFillIn);
  // The answer is stored in capitals although the source has small letters.
  EXPECT_EQ(QuestionChoice(t, 2, 0), "PARIS");
  EXPECT_EQ(QuestionLine(t, 2, 1), "of France?");
  EXPECT_EQ(QuestionLine(t, 2, 2), "");
}

TEST(TopicSource, TakesCrLfLinesAByteOrderMarkAndUtf8Letters) {
  // The byte order mark must not hide the word TOPIC, and the carriage returns must not end up in
  // the name or the text. The question line is right at the limit: 29 letters and one two-byte
  // letter are 31 bytes in UTF-8 but 30 characters.
  Read r = ReadSource("\xEF\xBB\xBFTOPIC Caf\xC3\xA9s\r\n\r\nTF T\r\n" + Repeat('x', 29) +
                      "\xC3\xBC\r\n");
  ASSERT_TRUE(r.ok) << r.problems.front();
  EXPECT_EQ(TopicName(*r.topic), "Caf\x82s");
  EXPECT_EQ(QuestionLine(*r.topic, 0, 0), Repeat('x', 29) + "\x81") << "30 characters, 31 bytes";
}

TEST(TopicSource, QuotedValuesKeepTheirBlanksAndStandForEmptyText) {
  // Just one outer pair of quotes is taken off, so a value in double quotes twice keeps the inner
  // pair. Quotes also keep #hash from being a comment, and an empty pair stands for an empty line
  // or choice.
  Read r = ReadSource("TOPIC \" spaced \"\n\nMC A\n\"  indented\"\n\"\"\n\"#hash\"\n"
                      "A \"\"\nB \"B x\"\nC \"\"quoted\"\"\nD \"two  \"\n\nFILL \" \"\nx\n");
  ASSERT_TRUE(r.ok) << r.problems.front();
  const Topic& t = *r.topic;
  EXPECT_EQ(TopicName(t), " spaced ");
  EXPECT_EQ(QuestionLine(t, 0, 0), "  indented");
  EXPECT_EQ(QuestionLine(t, 0, 1), "");
  EXPECT_EQ(QuestionLine(t, 0, 2), "#hash");
  EXPECT_EQ(QuestionChoice(t, 0, 0), "");
  EXPECT_EQ(QuestionChoice(t, 0, 1), "B x");
  EXPECT_EQ(QuestionChoice(t, 0, 2), "\"quoted\"");
  EXPECT_EQ(QuestionChoice(t, 0, 3), "two  ");
  EXPECT_EQ(QuestionChoice(t, 1, 0), " ");
}

// A label, a whole source text, and the message it must give first.
struct ProblemCase {
  const char* what;
  std::string source;
  std::string problem;  // the first problem reported
};

TEST(TopicSource, ReportsEachBrokenLimitWithFileLineAndField) {
  const std::string head = "TOPIC Limits\n\n";
  std::string tooMany = head;
  for (int i = 0; i < 121; ++i) tooMany += "TF T\nq\n\n";
  // A fault in one line is reported at that line, but something lacking in a question, such as
  // choice D or the text, is reported at the line where the question starts. The binary case needs
  // the s suffix to keep its NUL byte in the string.
  const ProblemCase cases[] = {
      {"name", "TOPIC " + Repeat('n', 22) + "\n\nTF T\nq\n",
       "t.txt:1: topic name is 22 characters, at most 21"},
      {"line", head + "TF T\nok\n" + Repeat('l', 31) + "\n",
       "t.txt:5: question line 2 is 31 characters, at most 30"},
      {"choice", head + "MC A\nq\nA a\nB b\nC " + Repeat('c', 23) + "\nD d\n",
       "t.txt:7: choice C is 23 characters, at most 20"},
      {"answer", head + "FILL " + Repeat('a', 21) + "\nq\n",
       "t.txt:3: answer is 21 characters, at most 20"},
      {"lines", head + "TF T\n1\n2\n3\n4\n5\n", "t.txt:8: more than four lines of question text"},
      {"no D", head + "MC A\nq\nA a\nB b\nC c\n",
       "t.txt:3: a multiple-choice question needs choices A to D"},
      {"letter", head + "MC E\nq\nA a\nB b\nC c\nD d\n",
       "t.txt:3: MC needs the correct choice, A, B, C or D"},
      {"tf", head + "TF yes\nq\n", "t.txt:3: TF needs T or F"},
      {"fill", head + "FILL\nq\n", "t.txt:3: FILL needs the answer"},
      {"kind", head + "ESSAY\nq\n",
       "t.txt:3: a question starts with MC, TF or FILL, not \"ESSAY\""},
      {"no text", head + "TF T\n", "t.txt:3: a question without text"},
      {"after", head + "MC A\nq\nA a\nB b\nmore\nC c\nD d\n",
       "t.txt:7: question text after the choices"},
      {"second", head + "TF T\nq\n\nTOPIC Other\n",
       "t.txt:6: a second TOPIC line: a source holds one topic"},
      {"count", tooMany, "t.txt:363: more than 120 questions in one topic"},
      {"empty", "TOPIC Nothing\n", "t.txt:1: the topic has no questions"},
      {"no topic", "TF T\nq\n", "t.txt:1: a source starts with TOPIC <name>"},
      {"empty file", "", "t.txt:1: a source starts with TOPIC <name>"},
      {"nameless", "TOPIC\n\nTF T\nq\n", "t.txt:1: TOPIC needs the topic's name"},
      {"binary", "TOPIC x\n\nTF T\nq\0\x01"s, "t.txt: not a text file (it holds NUL bytes)"},
      {"latin-1", head + "TF T\ncaf\xE9\n", "t.txt:4: invalid UTF-8 (byte E9h)"},
      {"no cp437", head + "TF T\n\xE2\x98\x85 star\n",
       "t.txt:4: character \xE2\x98\x85 (U+2605) has no code page 437 form"},
      {"tab", head + "TF T\na\tb\n", "t.txt:4: control character U+0009 is not allowed"},
  };
  for (const ProblemCase& c : cases) {
    Read r = ReadSource(c.source);
    EXPECT_FALSE(r.ok) << c.what;
    ASSERT_FALSE(r.problems.empty()) << c.what;
    EXPECT_EQ(r.problems.front(), c.problem) << c.what;
    // Holds even where valid questions came before the fault, as with the second TOPIC line or the
    // 120 good questions of the count case.
    EXPECT_EQ(TopicQuestionCount(*r.topic), 0) << c.what << ": nothing half-read is kept";
  }
}

TEST(TopicSource, ReportsEveryProblemOfAFileNotOnlyTheFirst) {
  // Faults in the name, a TF line, an answer and a question line, in four separate blocks. A
  // faulty block must not stop the reader or make it report the blocks after it wrongly.
  Read r = ReadSource("TOPIC " + Repeat('n', 25) + "\n\nTF X\nq\n\nFILL " + Repeat('a', 22) +
                      "\nq\n\nMC A\n" + Repeat('l', 40) + "\nA a\nB b\nC c\nD d\n");
  // Comparing the whole list also rules out extra messages that merely follow from an earlier
  // fault.
  EXPECT_EQ(r.problems, (std::vector<std::string>{
                            "t.txt:1: topic name is 25 characters, at most 21",
                            "t.txt:3: TF needs T or F",
                            "t.txt:6: answer is 22 characters, at most 20",
                            "t.txt:10: question line 1 is 40 characters, at most 30",
                        }));
}

TEST(TopicSource, TransliterationMakesAnUnmappableCharacterFit) {
  // The letter U+0151 has no code page 437 form. The same source is refused by default and
  // accepted with the option, which puts a plain o in its place.
  Read strict = ReadSource("TOPIC Erd\xC5\x91s\n\nTF T\nq\n");
  EXPECT_FALSE(strict.ok);
  Read loose = ReadSource("TOPIC Erd\xC5\x91s\n\nTF T\nq\n", true);
  ASSERT_TRUE(loose.ok);
  EXPECT_EQ(TopicName(*loose.topic), "Erdos");
}

TEST(TopicSource, WritesLinesThatWouldReadAsSomethingElseInQuotes) {
  auto topic = std::make_unique<Topic>();
  TopicClear(*topic);
  SetTopicName(*topic, "Odd");
  QuestionText q{};
  q.kind = kKindMultipleChoice;
  q.correctChoice = 'D';
  q.lines[0] = "A day has how many";
  q.lines[1] = "#hours";
  q.lines[3] = " last ";
  // Text that has quotes of its own gets another pair around it, because the reader takes one pair
  // off.
  q.choices[0] = "\"24\"";
  // Written bare as "C C": behind the choice letter the rest of the line is the value, so nothing
  // can be mistaken there.
  q.choices[2] = "C";
  TopicAddQuestion(*topic, q);
  EXPECT_EQ(WriteTopicSource(*topic),
            "# Quiz Almanac topic source; the format is in docs/topic-sources.md.\n"
            "TOPIC Odd\n\nMC D\n\"A day has how many\"\n\"#hours\"\n\"\"\n\" last \"\n"
            "A \"\"24\"\"\nB \"\"\nC C\nD \"\"\n");
}

TEST(TopicSource, SourceFileNamesAreNumberedSlugs) {
  auto topic = std::make_unique<Topic>();
  TopicClear(*topic);
  SetTopicName(*topic, "World  Geography!");
  // The number is padded to two digits, letters become small, the two blanks become one dash, and
  // the mark at the end leaves no dash behind.
  EXPECT_EQ(TopicSourceFileName(*topic, 7), "07-world-geography.txt");
  // Neither byte gives a character for the file name, so the word "topic" takes the place of an
  // empty slug.
  SetTopicName(*topic, "\x82\x81");
  EXPECT_EQ(TopicSourceFileName(*topic, 12), "12-topic.txt");
}

}  // namespace
