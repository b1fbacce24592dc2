// The built quizconf on a pseudo terminal, as the sysop runs it, and the
// door started afterwards with the file it wrote.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "setup/form_screen.h"
#include "tests/setup/setup_run.h"
#include "tests/support/caller_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

// What the terminal shows once the program's output so far is drawn.
auto TerminalShows(std::string text) {
  // The text is copied into the lambda, so the predicate stays usable however often ReadUntil
  // calls it.
  return [text](const std::string& out) {
    // Each call gets the whole output from the program's start, so a new terminal is drawn every
    // time; a kept one would receive the earlier bytes twice. The 25 by 80 size matches the pseudo
    // terminal ChildProcess sets up.
    CallerScreen terminal(25, 80);
    terminal.FeedRaw(out);
    return terminal.Shows(text);
  };
}

std::string Trimmed(std::string_view text) {
  // The text needs at least one character that is not a blank: otherwise first is npos and substr
  // throws.
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Each answer typed once its entry's hint is on the terminal.
void FillForm(ChildProcess& conf, const FormAnswers& answers) {
  for (int number = 1; number <= kEntryCount; ++number) {
    // Index 14 is entry 15, the status line. Without a yes there the colour entries are not asked,
    // and waiting for their hints would last until the deadline.
    const bool status = answers.entry[14] == "y" || answers.entry[14] == "Y";
    if (number >= Entry::StatusForeground && !status) break;
    ASSERT_TRUE(conf.ReadUntil(TerminalShows(Trimmed(HintAt(number).first.text)))) << "entry " << number;
    conf.Write(answers.entry[number - 1] + "\r");
  }
}

TEST(QuizConfBinary, TheWholeFormOnATerminalWritesTheFileAndTheDoorPlaysWithIt) {
  ScratchDir dir;
  {
    ChildProcess conf;
    conf.Start(QuizBinary("quizconf"), {}, {}, true);
    ASSERT_TRUE(conf.ReadUntil(TerminalShows("** Quiz Almanac v1.2 Setup Program **"))) << conf.Output();
    // \xB3 is the vertical line of code page 437. CallerScreen turns the glyphs on the terminal
    // back into such bytes, so the border can be matched this way.
    ASSERT_TRUE(conf.ReadUntil(TerminalShows("\xB3 Sysop's First Name:"))) << conf.Output();
    FillForm(conf, SampleAnswers());
    ASSERT_TRUE(conf.ReadUntil(TerminalShows("Is The Above Information Correct ?")));
    // Looked at while the question is still open, so a file written too early would be caught.
    EXPECT_FALSE(HostFileExists("QUIZALMA.CFG"));
    conf.Write("y");
    EXPECT_EQ(conf.Wait(), 0) << conf.Errors();
  }
  EXPECT_EQ(ReadFile("QUIZALMA.CFG"), kSampleConfigFile);

  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG", "/L"}, {}, true);
  ASSERT_TRUE(door.ReadUntil(TerminalShows("Please enter your name below"))) << door.Output();
  door.Write("mary smith\r");
  ASSERT_TRUE(door.ReadUntil(TerminalShows("Quit to BBS"))) << door.Output();
  door.Write("5");
  ASSERT_TRUE(door.ReadUntil(TerminalShows("Returning To Midnight Harbor BBS...")));
  EXPECT_EQ(door.Wait(), 0) << door.Errors();
}

// Ctrl-J is a key of its own, which a text entry refuses; only Enter ends it.
TEST(QuizConfBinary, ATextEntryRefusesCtrlJ) {
  ScratchDir dir;
  ChildProcess conf;
  conf.Start(QuizBinary("quizconf"), {}, {}, true);
  ASSERT_TRUE(conf.ReadUntil(TerminalShows("\xB3 Sysop's First Name:"))) << conf.Output();
  FormAnswers answers = SampleAnswers();
  answers.entry[0] = "Ma\nry";
  FillForm(conf, answers);
  ASSERT_TRUE(conf.ReadUntil(TerminalShows("Is The Above Information Correct ?")));
  conf.Write("y");
  EXPECT_EQ(conf.Wait(), 0) << conf.Errors();
  EXPECT_EQ(ReadFile("QUIZALMA.CFG"), kSampleConfigFile);
}

// The shell tells the program's process id before it becomes the program.
TEST(QuizConfBinary, ATerminationSignalRestoresTheTerminalAndWritesNothing) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", "old\r\n");
  ChildProcess conf;
  // The argument after the script becomes $0, here the path of quizconf. exec keeps the process
  // id, so the printed number is the one to signal.
  conf.Start("/bin/sh", {"-c", "echo \"pid=$$;\"; exec \"$0\"", QuizBinary("quizconf")}, {}, true);
  ASSERT_TRUE(conf.ReadUntil(TerminalShows("Enter Your First Name Here."))) << conf.Output();
  const size_t at = conf.Output().find("pid=");
  ASSERT_NE(at, std::string::npos);
  // stoi stops at the semicolon after the digits.
  const pid_t pid = std::stoi(conf.Output().substr(at + 4));
  conf.Write("Mary\r");
  ASSERT_TRUE(conf.ReadUntil(TerminalShows("Enter Your Last Name Here.")));
  // The search below starts at this offset, so a sequence sent before the signal cannot satisfy
  // it.
  const size_t before = conf.Output().size();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  // With SIGTERM as 15 this is 143, which Wait gives for a death by the signal and for a plain
  // exit with that code alike.
  EXPECT_EQ(conf.Wait(), 128 + SIGTERM);
  // xterm's alternate screen is left again.
  EXPECT_NE(conf.Output().find("\x1b[?1049l", before), std::string::npos);
  EXPECT_EQ(ReadFile("QUIZALMA.CFG"), "old\r\n");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"QUIZALMA.CFG"});
}

TEST(QuizConfBinary, WithoutATerminalItSaysSoAndEnds) {
  ScratchDir dir;
  ChildProcess conf;
  conf.Start(QuizBinary("quizconf"), {});
  EXPECT_EQ(conf.Wait(), 1);
  EXPECT_NE(conf.Errors().find("run it on a terminal"), std::string::npos) << conf.Errors();
  EXPECT_FALSE(HostFileExists("QUIZALMA.CFG"));
}

}  // namespace
