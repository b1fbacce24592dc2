// The sample topic file that the build makes from the readable sources in
// data/topics, and the tool that makes it.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

// Cuts the bytes into records. The division rounds down, so a partial record at the end would be
// dropped without a sign; the sample test therefore checks first that the size is a whole
// multiple.
std::vector<Topic> TopicsOf(const std::string& bytes) {
  std::vector<Topic> topics(bytes.size() / TopicLayout::RecordSize);
  for (size_t i = 0; i < topics.size(); ++i)
    std::memcpy(topics[i].bytes, bytes.data() + i * TopicLayout::RecordSize, TopicLayout::RecordSize);
  return topics;
}

// Space to tilde passes, and so does an empty string. A tab, a CR or a byte from 0x80 up fails
// whether char is signed or not, as it lies below the space or above the tilde.
bool Printable(const std::string& text) {
  for (char c : text)
    if (c < ' ' || c > '~') return false;
  return true;
}

// What a caller types as it stands: no lower case (the game upper-cases what
// is typed), no blank at either end and never two blanks together.
bool TypeableAnswer(const std::string& answer) {
  // The empty test must come first, because front() and back() are undefined on an empty string.
  if (answer.empty() || !Printable(answer) || answer.front() == ' ' || answer.back() == ' ') return false;
  if (answer.find("  ") != std::string::npos) return false;
  for (char c : answer)
    if (c >= 'a' && c <= 'z') return false;
  return true;
}

TEST(SampleTopics, HoldAHundredQuestionsOfEveryKindInFourTopicsAtLeast) {
  const std::string bytes = ReadFile(std::string(QUIZ_BINARY_DIR) + "/data/QUIZALMA.TOP");
  // An empty string would pass the remainder check below, since 0 divides evenly, so it is ruled
  // out first.
  ASSERT_FALSE(bytes.empty()) << "the build makes data/QUIZALMA.TOP";
  ASSERT_EQ(bytes.size() % TopicLayout::RecordSize, 0u);
  const std::vector<Topic> topics = TopicsOf(bytes);
  EXPECT_GE(topics.size(), 4u);
  EXPECT_LE(topics.size(), 39u);
  size_t questions = 0;
  // Gathered over all topics and compared at the end, so one topic may lack a kind as long as
  // another has it.
  std::set<int> kinds;
  for (const Topic& topic : topics) {
    const std::string name = TopicName(topic);
    SCOPED_TRACE(name);
    EXPECT_FALSE(name.empty());
    const int count = TopicQuestionCount(topic);
    EXPECT_GT(count, 0);
    EXPECT_LE(count, TopicLayout::MaxQuestions);
    questions += static_cast<size_t>(count);
    for (int q = 0; q < count; ++q) {
      SCOPED_TRACE("question " + QuestionLine(topic, q, 0));
      EXPECT_FALSE(QuestionLine(topic, q, 0).empty());
      for (int line = 0; line < 4; ++line) EXPECT_TRUE(Printable(QuestionLine(topic, q, line)));
      const int kind = QuestionKind(topic, q);
      kinds.insert(kind);
      switch (kind) {
        case kKindMultipleChoice: {
          const uint8_t correct = QuestionCorrectChoice(topic, q);
          EXPECT_TRUE(correct >= 'A' && correct <= 'D');
          // The set drops duplicates, so its size shows whether two choices are alike: Nile, Nile,
          // Rhine and Seine would leave 3.
          std::set<std::string> choices;
          for (int c = 0; c < 4; ++c) {
            const std::string choice = QuestionChoice(topic, q, c);
            EXPECT_FALSE(choice.empty());
            EXPECT_TRUE(Printable(choice));
            choices.insert(choice);
          }
          EXPECT_EQ(choices.size(), 4u);
          break;
        }
        case kKindTrueFalse:
          EXPECT_TRUE(QuestionTrueFalse(topic, q) == 'T' || QuestionTrueFalse(topic, q) == 'F');
          break;
        case kKindFillIn:
          EXPECT_TRUE(TypeableAnswer(QuestionChoice(topic, q, 0))) << QuestionChoice(topic, q, 0);
          break;
        default:
          ADD_FAILURE() << "kind " << kind;
      }
    }
  }
  EXPECT_GE(questions, 100u);
  EXPECT_EQ(kinds, (std::set<int>{kKindMultipleChoice, kKindTrueFalse, kKindFillIn}));
}

// quiztopics import SOURCE... -o OUT.TOP, run as the build runs it.
int ImportTopics(const std::vector<std::string>& sources) {
  std::vector<std::string> args = {"import"};
  for (size_t i = 0; i < sources.size(); ++i) {
    // Numbered in the order given, so two sources run as: import topic0.txt topic1.txt -o OUT.TOP.
    // The names are relative, so a test sets up its ScratchDir before calling this.
    const std::string name = "topic" + std::to_string(i) + ".txt";
    WriteFile(name, sources[i]);
    args.push_back(name);
  }
  args.insert(args.end(), {"-o", "OUT.TOP"});
  ChildProcess tool;
  tool.Start(QuizBinary("quiztopics"), args);
  return tool.Wait();
}

TEST(ImportTopics, WritesEachSourceAsOneTopicInOrder) {
  ScratchDir dir;
  // The first source has a comment, blank lines and LF endings, the second CR LF endings. A CR
  // kept by the tool would show in the name, the question or the T/F letter compared below.
  ASSERT_EQ(ImportTopics({"# a comment\nTOPIC Rivers\n\nFILL Rio Negro\nWhich river joins\nthe Amazon at Manaus?\n\n"
                        "MC D\nLongest river?\nA Thames\nB Rhine\nC Seine\nD Nile\n",
                        "TOPIC Facts\r\n\r\nTF F\r\nThe Moon is a planet.\r\n"}),
            0);
  const std::vector<Topic> topics = TopicsOf(ReadFile("OUT.TOP"));
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(TopicName(topics[0]), "Rivers");
  ASSERT_EQ(TopicQuestionCount(topics[0]), 2);
  EXPECT_EQ(QuestionKind(topics[0], 0), kKindFillIn);
  // A fill-in answer is stored in upper case, while a multiple-choice text such as Nile keeps its
  // case.
  EXPECT_EQ(QuestionChoice(topics[0], 0, 0), "RIO NEGRO");
  EXPECT_EQ(QuestionLine(topics[0], 0, 1), "the Amazon at Manaus?");
  EXPECT_EQ(QuestionLine(topics[0], 0, 2), "");
  EXPECT_EQ(QuestionKind(topics[0], 1), kKindMultipleChoice);
  EXPECT_EQ(QuestionCorrectChoice(topics[0], 1), 'D');
  EXPECT_EQ(QuestionChoice(topics[0], 1, 3), "Nile");
  EXPECT_EQ(TopicName(topics[1]), "Facts");
  ASSERT_EQ(TopicQuestionCount(topics[1]), 1);
  EXPECT_EQ(QuestionTrueFalse(topics[1], 0), 'F');
  EXPECT_EQ(QuestionLine(topics[1], 0, 0), "The Moon is a planet.");
}

struct BadSource {
  const char* name;
  const char* text;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadSource. Without it a failure would print the raw bytes of the struct.
void PrintTo(const BadSource& c, std::ostream* os) { *os << c.name; }

class ImportTopicsRefuses : public ::testing::TestWithParam<BadSource> {};

TEST_P(ImportTopicsRefuses, ASourceBreakingALimitAndWritesNothing) {
  ScratchDir dir;
  // The good source comes first, so a tool that wrote topics as it read them would leave a file
  // behind and fail the next check.
  EXPECT_EQ(ImportTopics({"TOPIC Fine\n\nTF T\nFine.\n", GetParam().text}), 1);
  EXPECT_FALSE(HostFileExists("OUT.TOP"));
}

// The number in a name counts characters: a to v is 22, A to U is 21, and the alphabet, a space
// and four letters make 31. The test sees only exit status 1 and not the reason, so a new case
// should have a single flaw. The names become test names and must be unique, with no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Limits, ImportTopicsRefuses,
    ::testing::Values(BadSource{"NameOf22", "TOPIC abcdefghijklmnopqrstuv\n\nTF T\nQ\n"},
                      BadSource{"LineOf31", "TOPIC T\n\nTF T\nabcdefghijklmnopqrstuvwxyz abcd\n"},
                      BadSource{"FiveLines", "TOPIC T\n\nTF T\n1\n2\n3\n4\n5\n"},
                      BadSource{"AnswerOf21", "TOPIC T\n\nFILL ABCDEFGHIJKLMNOPQRSTU\nQ\n"},
                      BadSource{"ChoiceOf21", "TOPIC T\n\nMC A\nQ\nA abcdefghijklmnopqrstu\nB b\nC c\nD d\n"},
                      BadSource{"ThreeChoices", "TOPIC T\n\nMC A\nQ\nA a\nB b\nC c\n"},
                      BadSource{"ChoiceLetterE", "TOPIC T\n\nMC E\nQ\nA a\nB b\nC c\nD d\n"},
                      BadSource{"TrueFalseX", "TOPIC T\n\nTF X\nQ\n"},
                      BadSource{"UnknownKind", "TOPIC T\n\nASK T\nQ\n"},
                      BadSource{"NoText", "TOPIC T\n\nTF T\n\n"},
                      BadSource{"NoQuestions", "TOPIC T\n"},
                      BadSource{"NoTopicLine", "TF T\nQ\n"}),
    [](const ::testing::TestParamInfo<BadSource>& info) { return info.param.name; });

}  // namespace
