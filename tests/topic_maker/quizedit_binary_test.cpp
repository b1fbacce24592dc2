// The built topic maker on a pseudo terminal, as the sysop runs it: one whole
// visit that creates, edits and deletes a topic, watched through the
// terminal's screen; and the same program without a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/topic_record.h"
#include "tests/support/caller_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/topic_maker/editor_script.h"

namespace {

// The sysop's terminal rebuilt from what the program drew on it.
std::function<bool(const std::string&)> TerminalShows(const std::string& text) {
  // The screen is rebuilt from the whole output on each call, so text that was later overwritten
  // does not count as shown. The text is captured by copy because the returned function outlives
  // the argument.
  return [text](const std::string& output) {
    CallerScreen terminal(25, 80);
    terminal.FeedRaw(output);
    return terminal.Shows(text);
  };
}

// Each group of keys is sent only after the prompt it answers is on the screen, so a failed wait
// points at the step that went wrong.
TEST(QuizEditBinary, CreatesEditsAndDeletesATopicOnATerminal) {
  ScratchDir dir;
  ChildProcess edit;
  edit.Start(QuizBinary("quizedit"), {}, {}, true);
  const std::string menu = "M A I N    M E N U";
  ASSERT_TRUE(edit.ReadUntil(TerminalShows(menu))) << edit.Output();
  EXPECT_EQ(ReadFile(kTopicFileName), "");

  edit.Write("1");
  ASSERT_TRUE(edit.ReadUntil(TerminalShows("Enter Topic Name")));
  edit.Write("Terminal Topic\r1\r");
  ASSERT_TRUE(edit.ReadUntil(TerminalShows("Which Type Of Question Is This?")));
  edit.Write("3");
  ASSERT_TRUE(edit.ReadUntil(TerminalShows("Enter Text For Line #1")));
  edit.Write("What is 6x7?\r\r\r\r");
  ASSERT_TRUE(edit.ReadUntil(TerminalShows("Enter Answer (20 Char's Max)")));
  edit.Write("forty two\r");
  // The menu was already drawn at start-up, so only output after this point is replayed, on an
  // empty terminal. Without the cut the old menu could end the wait before the topic is saved.
  ASSERT_TRUE(edit.ReadUntil([&, seen = edit.Output().size()](const std::string& output) {
    return output.size() > seen && TerminalShows(menu)(output.substr(seen));
  }));
  std::vector<Topic> topics = ReadTopics();
  ASSERT_EQ(topics.size(), 1u);
  EXPECT_EQ(TopicName(topics[0]), "Terminal Topic");
  // The answer was typed in small letters and is stored in capitals.
  EXPECT_EQ(QuestionChoice(topics[0], 0, 0), "FORTY TWO");

  edit.Write("3");
  ASSERT_TRUE(edit.ReadUntil(TerminalShows("Select Topic To Edit")));
  edit.Write("\r");
  ASSERT_TRUE(edit.ReadUntil(TerminalShows("Select Edit Function")));
  edit.Write("2");
  ASSERT_TRUE(edit.ReadUntil(TerminalShows("Enter Option (1,2,3,4,5,Q)")));
  // Eight right arrows pass over "What is " and stop on the 6, which the typed 8 replaces: 6x7
  // becomes 8x7.
  std::string right;
  for (int i = 0; i < 8; ++i) right += "\x1b[C";
  edit.Write("1" + right + "8\r");
  ASSERT_TRUE(edit.ReadUntil(TerminalShows("What is 8x7?")));
  edit.Write("q");
  ASSERT_TRUE(edit.ReadUntil(TerminalShows("Save Changes?")));
  edit.Write("y");
  ASSERT_TRUE(edit.ReadUntil([&, seen = edit.Output().size()](const std::string& output) {
    return output.size() > seen && TerminalShows(menu)(output.substr(seen));
  }));
  topics = ReadTopics();
  ASSERT_EQ(topics.size(), 1u);
  EXPECT_EQ(QuestionLine(topics[0], 0, 0), "What is 8x7?");

  edit.Write("4");
  ASSERT_TRUE(edit.ReadUntil(TerminalShows("Select Topic To Delete")));
  edit.Write("\r");
  ASSERT_TRUE(edit.ReadUntil(TerminalShows("Are You Sure ?")));
  // The y confirms the deletion and the 5 leaves from the main menu; both are sent at once.
  edit.Write("y5");
  EXPECT_EQ(edit.Wait(), 0) << edit.Output();
  EXPECT_EQ(ReadFile(kTopicFileName), "");
  EXPECT_FALSE(HostFileExists("TEMP.TOP"));
}

// Every key of the sysop's keyboard turns a page of the help, Shift-F1 to
// Shift-F10, F11, F12 and Ctrl-J among them.
TEST(QuizEditBinary, AnyKeyOfTheKeyboardTurnsAPageOfTheHelp) {
  ScratchDir dir;
  std::string help;
  for (int line = 1; line <= 128; ++line) help += "Help line " + std::to_string(line) + "\r\n";
  WriteFile("QUIZEDIT.HLP", help);
  ChildProcess edit;
  edit.Start(QuizBinary("quizedit"), {}, {}, true);
  const std::string menu = "M A I N    M E N U";
  ASSERT_TRUE(edit.ReadUntil(TerminalShows(menu))) << edit.Output();
  edit.Write("2");
  // As xterm sends them: Shift-F1, Shift-F5, Shift-F10, F11, F12, Ctrl-J.
  const char* const keys[] = {"\x1b[1;2P", "\x1b[15;2~", "\x1b[21;2~", "\x1b[23~",
                              "\x1b[24~", "\n", "\r"};
  for (int page = 0; page < 7; ++page) {
    const std::string first = "Help line " + std::to_string(page * 16 + 1);
    ASSERT_TRUE(edit.ReadUntil(TerminalShows(first))) << "page " << page + 1;
    edit.Write(keys[page]);
  }
  ASSERT_TRUE(edit.ReadUntil(TerminalShows("Help line 113")));
  edit.Write("x");
  ASSERT_TRUE(edit.ReadUntil([&, seen = edit.Output().size()](const std::string& output) {
    return output.size() > seen && TerminalShows(menu)(output.substr(seen));
  }));
  edit.Write("5");
  EXPECT_EQ(edit.Wait(), 0) << edit.Output();
}

// The error's number is the exit code, and the terminal is given back with the
// report left on it as plain text.
TEST(QuizEditBinary, AnInputOutputErrorEndsWithItsNumberAndTheTerminalRestored) {
  ScratchDir dir;
  // A directory with the topic file's name cannot be opened as a file, which forces the error
  // without any keys.
  std::filesystem::create_directory("QUIZALMA.TOP");
  ChildProcess edit;
  edit.Start(QuizBinary("quizedit"), {}, {}, true);
  EXPECT_EQ(edit.Wait(), 5);
  CallerScreen terminal(25, 80);
  terminal.FeedRaw(edit.Output());
  EXPECT_TRUE(terminal.Shows("I/O error 5: access denied (QUIZALMA.TOP)")) << edit.Output();
  EXPECT_NE(edit.Output().find("\x1b[?1049l"), std::string::npos) << "the alternate screen is left";
}

// Started without the terminal argument, the program must stop before it creates the topic file.
TEST(QuizEditBinary, WithoutATerminalItSaysSoAndEnds) {
  ScratchDir dir;
  ChildProcess edit;
  edit.Start(QuizBinary("quizedit"), {});
  EXPECT_EQ(edit.Wait(), 1);
  EXPECT_NE(edit.Errors().find("terminal"), std::string::npos) << edit.Errors();
  EXPECT_FALSE(HostFileExists(kTopicFileName));
}

}  // namespace
