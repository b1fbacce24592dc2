/*
 * Tests how a fatal input/output error is reported: the text, its colours, the exit code and the
 * exit chain that runs first. Each failing call runs inside ProgramEndCode, which yields the exit
 * code, and the test then reads the report from the simulated screen. The fixture resets that PC
 * before each test, so the report can be expected from row 1 on.
 */
#include "files/io_error.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/program.h"
#include "pc/text_screen.h"
#include "tests/doubles/pc_testing.h"
#include "tests/support/scenario.h"

namespace {
// Trailing blanks are cut. On a blank row find_last_not_of gives npos, npos + 1 wraps to 0, and
// the result is the empty string.
std::string Row(int row) {
  std::string text(ScreenRowText(row));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool exitChainRan;
void MarkExitChain() { exitChainRan = true; }

// The report goes to the local screen and, for a headless screen, to standard error.
class FatalIoErrorTest : public ::testing::Test {
 protected:
  void SetUp() override { PcTestReset(); }
};

TEST_F(FatalIoErrorTest, ShowsTheNumberAndReasonAndEndsWithTheNumberAsExitCode) {
  const struct {
    int error;
    const char* line;
  } cases[] = {
      {2, "I/O error 2: file not found (QUIZALMA.DAT)"},
      {3, "I/O error 3: path not found (QUIZALMA.DAT)"},
      {4, "I/O error 4: too many open files (QUIZALMA.DAT)"},
      {5, "I/O error 5: access denied (QUIZALMA.DAT)"},
      {100, "I/O error 100: disk read error (QUIZALMA.DAT)"},
      {101, "I/O error 101: disk write error (QUIZALMA.DAT)"},
      {103, "I/O error 103: file not open (QUIZALMA.DAT)"},
      {106, "I/O error 106: invalid numeric format (QUIZALMA.DAT)"},
      {152, "I/O error 152 (QUIZALMA.DAT)"},
  };
  for (const auto& c : cases) {
    // Each case expects its report in row 1, so the screen has to be fresh.
    PcTestReset();
    ::testing::internal::CaptureStderr();  // the test screen is headless
    EXPECT_EQ(ProgramEndCode([&] { FatalIoError(c.error, "QUIZALMA.DAT"); }), c.error);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(c.line) + "\n");
    EXPECT_EQ(Row(1), c.line);
  }
}

TEST_F(FatalIoErrorTest, WritesLightGreyOnBlackOnALineOfItsOwn) {
  ScreenTextColor(14);
  ScreenTextBackground(1);
  ScreenWrite("Loading");
  ProgramEndCode([] { FatalIoError(101, "QUIZALMA.CMP"); });
  EXPECT_EQ(Row(1), "Loading");
  EXPECT_EQ(Row(2), "I/O error 101: disk write error (QUIZALMA.CMP)");
  // An attribute is background times 16 plus foreground: the report has 0 and 7, while the earlier
  // text keeps 1 and 14, which is 0x1E.
  EXPECT_EQ(ScreenCellAttr(1, 2), 0x07);
  EXPECT_EQ(ScreenCellAttr(1, 1), 0x1E);
}

TEST_F(FatalIoErrorTest, RunsTheExitChainBeforeEnding) {
  // The flag is global, so an earlier value must not count as a run.
  exitChainRan = false;
  PcSetExitProc(MarkExitChain);
  EXPECT_EQ(ProgramEndCode([] { CheckIo(5, "QUIZALMA.TOP"); }), 5);
  EXPECT_TRUE(exitChainRan);
}

TEST_F(FatalIoErrorTest, CheckIoPassesSuccessThrough) {
  // -1 is the result when the call returns without ending the program.
  EXPECT_EQ(ProgramEndCode([] { CheckIo(0, "QUIZALMA.TOP"); }), -1);
  EXPECT_EQ(Row(1), "");
}

TEST_F(FatalIoErrorTest, NamesNoFileWhenItHasNoName) {
  EXPECT_EQ(IoErrorText(100, ""), "I/O error 100: disk read error");
}

// For the command-line tools' own messages.
TEST_F(FatalIoErrorTest, TheReasonAloneIsTheNumberWhereThereIsNone) {
  EXPECT_EQ(IoErrorReason(5), "access denied");
  EXPECT_EQ(IoErrorReason(152), "I/O error 152");
}
}  // namespace
