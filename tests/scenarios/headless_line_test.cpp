// The built door on a headless screen, as a board runs it: a drop file that
// gives no line to the caller, and a caller who hangs up behind a paste.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "tests/support/child_process.h"
#include "tests/support/door_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/topic_file_writer.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Long enough for a silent session to be told from one that ends at once:
// the caller's time (45 minutes) is far longer.
constexpr int kPromptEndMs = 8000;

std::string DoorSysWithFirstLine(const std::string& firstLine) {
  std::string text = DoorSysFile({});
  return firstLine + text.substr(text.find('\n'));
}

// A PCBOARD.SYS of random bytes with a port byte that is no digit and 45
// minutes left, so that only the missing line can end the session.
std::string RandomPcboardSys() {
  std::mt19937 random(16);
  std::string record(128, '\0');
  for (char& byte : record) byte = static_cast<char>(random());
  record[109] = 45;
  record[110] = 0;
  record[125] = '?';
  return record;
}

struct NoLineCase {
  const char* name;
  const char* bbsType;
  const char* dropFile;
  std::string contents;
};

class HeadlessWithoutLine : public ::testing::TestWithParam<NoLineCase> {};

TEST_P(HeadlessWithoutLine, EndsAtOnceSayingWhyOnStandardError) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({std::string("BBSTYPE ") + GetParam().bbsType}));
  WriteFile(GetParam().dropFile, GetParam().contents);
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"}, {"QUIZALMA_COM1=stdio"});
  EXPECT_EQ(door.Wait(kPromptEndMs), 0) << door.Errors();
  EXPECT_TRUE(Contains(door.Errors(), "no caller's line")) << door.Errors();
  EXPECT_TRUE(Contains(door.Errors(), "no local keyboard")) << door.Errors();
}

INSTANTIATE_TEST_SUITE_P(
    DropFiles, HeadlessWithoutLine,
    ::testing::Values(NoLineCase{"DoorSysCom0", "DOORSYS", "DOOR.SYS", DoorSysWithFirstLine("COM0:")},
                      NoLineCase{"DoorSysComXyz", "DOORSYS", "DOOR.SYS", DoorSysWithFirstLine("COMXYZ:")},
                      NoLineCase{"DoorSysGarbage", "DOORSYS", "DOOR.SYS", DoorSysWithFirstLine("\x01\xfe#%!")},
                      NoLineCase{"RandomPcboardSys", "PCB15", "PCBOARD.SYS", RandomPcboardSys()}),
    [](const auto& info) { return std::string(info.param.name); });

// Maximus NG writes its socket's number as the port ("COM7:") and runs the
// door on standard input/output: the caller is there.
TEST(HeadlessLine, ADoorSysPortAboveCom4IsTheCallerOnStandardInputOutput) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  WriteFile("DOOR.SYS", DoorSysWithFirstLine("COM7:"));
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"});
  ASSERT_TRUE(door.ReadUntil("Quit to BBS")) << door.Output() << door.Errors();
  EXPECT_TRUE(Contains(door.Errors(), "COM7 is no port: the caller is taken on standard input/output as COM1."))
      << door.Errors();
  door.CloseInput();
  EXPECT_EQ(door.Wait(), 0);
  EXPECT_FALSE(Contains(door.Errors(), "no caller's line")) << door.Errors();
}

// A paste far larger than the door reads ahead, then the hang-up: the door
// sees the hang-up at once instead of answering from the paste until it is
// read through, and the keys behind it are not played.
TEST(HeadlessLine, AHangUpBehindAPasteEndsTheCallAtOnce) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  WriteFile("DOOR.SYS", DoorSysFile({}));
  Topic topic;
  TopicClear(topic);
  SetTopicName(topic, "Truths");
  for (int q = 0; q < 20; ++q) {
    QuestionText question;
    question.lines[0] = "Statement " + std::to_string(q);
    question.kind = kKindTrueFalse;
    question.trueFalse = 'T';
    TopicAddQuestion(topic, question);
  }
  WriteTopicFile("QUIZALMA.TOP", &topic, 1);
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"}, {"QUIZALMA_COM1=stdio"});
  ASSERT_TRUE(door.ReadUntil("Quit to BBS")) << door.Output() << door.Errors();
  // Play, choose the topic, answer true: each right answer shows "Correct"
  // for two seconds, so the day's ten answers alone take twenty.
  std::string paste;
  while (paste.size() < 60000) paste += "1\rt";
  door.Write(paste);
  door.CloseInput();
  EXPECT_EQ(door.Wait(kPromptEndMs), 0) << door.Errors();
  EXPECT_TRUE(Contains(door.Errors(), "Carrier Dropped, returning to BBS.\n")) << door.Errors();
}

}  // namespace
