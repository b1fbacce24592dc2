// Every program answers --help and --version as Unix programs do, before it
// starts anything: on standard output, exit code 0, nothing else done.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

// The parameter is a program's name, which serves as the binary to start, the word expected in its
// output and the name of its manual page.
class ProgramOptions : public ::testing::TestWithParam<const char*> {};

TEST_P(ProgramOptions, VersionIsOneLineWithTheProgramsName) {
  ScratchDir dir;
  ChildProcess program;
  program.Start(QuizBinary(GetParam()), {"--version"});
  EXPECT_EQ(program.Wait(), 0);
  // Compares the whole output, so an extra line or a missing newline fails.
  EXPECT_EQ(program.Output(), std::string(GetParam()) + " 1.1\n");
  EXPECT_EQ(program.Errors(), "");
}

TEST_P(ProgramOptions, HelpIsTheUsageOnStandardOutput) {
  ScratchDir dir;
  ChildProcess program;
  program.Start(QuizBinary(GetParam()), {"--help"});
  EXPECT_EQ(program.Wait(), 0);
  // rfind from position 0 can only match at the very start, so nothing may be printed before the
  // usage.
  EXPECT_EQ(program.Output().rfind("usage: " + std::string(GetParam()), 0), 0u) << program.Output();
  EXPECT_NE(program.Output().find(std::string(GetParam()) + " --help | --version"), std::string::npos)
      << program.Output();
  EXPECT_EQ(program.Errors(), "");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "no file made";
}

// The tests run once per program, including the one defined below, since the combinations are made
// when the test program starts.
INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramOptions,
                         ::testing::Values("quizalma", "quizedit", "quizconf", "quiztopics"),
                         [](const auto& info) { return std::string(info.param); });

// Each program's manual page is in section 6 and reads without a warning.
TEST_P(ProgramOptions, HasAManualPageInSectionSixThatFormatsCleanly) {
  const std::string page = std::string(QUIZ_SOURCE_DIR) + "/docs/man/" + GetParam() + ".6";
  ASSERT_TRUE(std::filesystem::exists(page)) << page;
  ChildProcess groff;
  // The page arrives as $0, so its path needs no quoting inside the script. -ww turns on all
  // warnings and -z drops the formatted text; exit code 77 is kept for a missing groff.
  groff.Start("/bin/sh", {"-c", "command -v groff >/dev/null || exit 77; LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z \"$0\"", page});
  const int code = groff.Wait();
  if (code == 77) GTEST_SKIP() << "no groff";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(groff.Errors(), "") << page;
  // The title line carries the name in capitals, as in ".TH QUIZEDIT 6 ".
  EXPECT_NE(ReadFile(page).find(".TH " + [&] {
    std::string upper = GetParam();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }() + " 6 "), std::string::npos);
}

}  // namespace
