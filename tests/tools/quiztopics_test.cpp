// The commands as a sysop runs them, bad input above all: a clear message, a
// non-zero exit and never a partly written topic file.
#include "tools/topics/quiztopics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/tools/quiztopics_runs.h"

namespace {

// Feeds topic sources, trivia sets and topic files to the quiztopics commands and checks the exit
// code, the exact messages and the files left behind. The commands run inside the test process
// through RunTool, which catches both output streams; one test starts the built program through
// the shell. Most tests work in their own scratch directory with relative names. A source or
// trivia set goes in, a topic file of fixed-size records comes out, and the tests read that file
// by byte offsets or compare it whole with its earlier content.
std::string Source(const std::string& name, int questions = 1) {
  std::string text = "TOPIC " + name + "\n";
  for (int i = 0; i < questions; ++i) text += "\nTF T\nQuestion " + std::to_string(i) + "\n";
  return text;
}

std::string TriviaSet(int questions, int categories) {
  nlohmann::json results = nlohmann::json::array();
  // Deals the questions out to the categories in turn: with 3 categories, question 7 goes to
  // Category 1. The fields are plain text, without either of the two encodings.
  for (int i = 0; i < questions; ++i)
    results.push_back({{"type", "boolean"},
                       {"category", "Category " + std::to_string(i % categories)},
                       {"question", "Is " + std::to_string(i) + " a number?"},
                       {"correct_answer", "True"},
                       {"incorrect_answers", {"False"}}});
  return nlohmann::json{{"response_code", 0}, {"results", results}}.dump();
}

// Is not a valid topic file, only a text that shows up any write to the output, even a partial
// one.
const std::string kOld = "old topic file, kept as it is";

struct BadInputCase {
  const char* what;
  std::vector<std::string> args;
  std::string message;  // part of what the command says on standard error
};

TEST(QuizTopics, BadInputGivesAMessageAndLeavesTheOldTopicFile) {
  ScratchDir dir;
  std::filesystem::create_directory("adir");
  std::filesystem::create_directory("empty");
  // The length has to be given, as the constructor would otherwise stop at the NUL byte that the
  // case is about: 7 characters and 3 control bytes.
  WriteFile("binary.txt", std::string("TOPIC x\0\x01\x02", 10));
  // E9h opens a sequence of several bytes in UTF-8, but a line end follows, so the text is
  // invalid.
  WriteFile("latin1.txt", "TOPIC Caf\xE9\n\nTF T\nq\n");
  WriteFile("other.json", "{\"questions\": []}");
  WriteFile("broken.json", "{\"results\": [");
  WriteFile("none.json", "{\"response_code\": 0, \"results\": []}");
  WriteFile("mixed.json", "{\"results\": [{\"type\": \"boolean\", \"category\": \"Q2F0\", "
                         "\"question\": \"SXMgaXQ/\", \"correct_answer\": \"VHJ1ZQ==\", "
                         "\"incorrect_answers\": [\"RmFsc2U=\"]}, {\"type\": \"boolean\", "
                         "\"category\": \"Cat\", \"question\": \"Is it?\", "
                         "\"correct_answer\": \"True\", \"incorrect_answers\": [\"False\"]}]}");
  WriteFile("bad.txt", "TOPIC Bad\n\nTF T\n" + std::string(31, 'x') + "\n");
  WriteFile("good.txt", Source("Good"));
  WriteFile("secret.txt", Source("Secret"));
  chmod("secret.txt", 0);
  std::string many;
  // Each case is wrong in one way only, so the message can be tied to its cause. In the case with
  // two sources the good one comes first, and still nothing of it may be written.
  const BadInputCase cases[] = {
      {"missing", {"import", "nothere.txt", "-o", "OUT.TOP"}, "nothere.txt: no such file"},
      {"directory json", {"import-json", "adir", "-o", "OUT.TOP"}, "adir: is a directory"},
      {"empty directory", {"import", "empty", "-o", "OUT.TOP"},
       "empty: no topic sources (*.txt) in this directory"},
      {"binary", {"import", "binary.txt", "-o", "OUT.TOP"},
       "binary.txt: not a text file (it holds NUL bytes)"},
      {"utf-8", {"import", "latin1.txt", "-o", "OUT.TOP"}, "latin1.txt:1: invalid UTF-8 (byte E9h)"},
      {"layout", {"import-json", "other.json", "-o", "OUT.TOP"},
       "other.json: not an open trivia set: no \"results\" list"},
      {"json", {"import-json", "broken.json", "-o", "OUT.TOP"}, "broken.json: not valid JSON"},
      {"empty results", {"import-json", "none.json", "-o", "OUT.TOP"},
       "none.json: the set holds no questions"},
      {"mixed encodings", {"import-json", "mixed.json", "-o", "OUT.TOP"},
       "mixed.json: mixed encodings: results[1] question is plain text, but results[0] question "
       "is base64"},
      {"one bad of two", {"import", "good.txt", "bad.txt", "-o", "OUT.TOP"},
       "bad.txt:4: question line 1 is 31 characters, at most 30"},
      {"output is a directory", {"import", "good.txt", "-o", "adir"}, "adir: is a directory"},
      {"export of a directory", {"export", "adir", "out"}, "adir: is a directory"},
      {"export of a missing file", {"export", "NONE.TOP", "out"}, "NONE.TOP: no such file"},
  };
  for (const BadInputCase& c : cases) {
    // Written afresh for each case, so a command that spoiled it cannot affect the cases after it.
    WriteFile("OUT.TOP", kOld);
    ToolRun r = RunTool(c.args);
    EXPECT_EQ(r.code, 1) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(ReadFile("OUT.TOP"), kOld) << c.what;
  }
  if (geteuid() != 0) {  // root reads any file
    ToolRun r = RunTool({"import", "secret.txt", "-o", "OUT.TOP"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("secret.txt: cannot be read (Permission denied)"), std::string::npos);
  }
  // The list is complete, so it also shows that the failed exports made no directory named out.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"OUT.TOP", "adir", "bad.txt", "binary.txt",
                                                   "broken.json", "empty", "good.txt",
                                                   "latin1.txt", "mixed.json", "none.json",
                                                   "other.json", "secret.txt"}))
      << "no temporary file is left behind";
}

// Exit code 2 is kept for command lines that cannot be understood, such as a missing -o, a missing
// directory or one input too many; bad files give 1.
TEST(QuizTopics, WrongCommandLinesExitWith2) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"frobnicate"}, {"import", "x.txt"}, {"import", "-o"}, {"check"},
      {"export", "Q.TOP"}, {"check", "--append", "x"}, {"import-json", "a", "b", "-o", "Q.TOP"},
  };
  for (const auto& args : cases) {
    ToolRun r = RunTool(args);
    // The first case has no arguments at all, so args[0] may not be touched there.
    EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(r.err.find("usage: quiztopics"), std::string::npos);
  }
}

TEST(QuizTopics, ImportTakesADirectoryInTheOrderOfItsNumberedNames) {
  ScratchDir dir;
  std::filesystem::create_directory("src");
  // Sorted as plain text, 10-last would come before 2-second; the numbers have to be compared as
  // numbers.
  WriteFile("src/10-last.txt", Source("Last"));
  WriteFile("src/2-second.txt", Source("Second"));
  WriteFile("src/1-first.txt", Source("First", 120));
  WriteFile("src/notes.md", "not a source");
  ToolRun r = RunTool({"import", "src", "-o", "Q.TOP"});
  ASSERT_EQ(r.code, 0) << r.err;
  // 120 + 1 + 1 questions; notes.md is not counted because only .txt files are sources.
  EXPECT_EQ(r.out, "wrote Q.TOP: 3 topics, 122 questions\n");
  const std::string file = ReadFile("Q.TOP");
  // A topic record takes 25343 bytes whatever it holds: a head of 23 bytes and room for 120
  // questions of 211 bytes each. The name starts at offset 1 of its record.
  ASSERT_EQ(file.size(), 3u * 25343);
  EXPECT_EQ(file.substr(1, 5), "First");
  EXPECT_EQ(file.substr(25343 + 1, 6), "Second");
  EXPECT_EQ(file.substr(2 * 25343 + 1, 4), "Last");
}

TEST(QuizTopics, AppendAddsTopicsOnlyUpTo39AsTheTopicMakerDoes) {
  ScratchDir dir;
  std::filesystem::create_directory("src");
  // All 38 sources give the same topic name, which is allowed.
  for (int i = 0; i < 38; ++i) WriteFile("src/" + std::to_string(i) + ".txt", Source("T"));
  ASSERT_EQ(RunTool({"import", "src", "-o", "Q.TOP"}).code, 0);
  WriteFile("one.txt", Source("Thirty-nine"));
  WriteFile("two.txt", Source("Forty"));
  ToolRun r = RunTool({"import", "one.txt", "-o", "Q.TOP", "--append"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "wrote Q.TOP: added 1 topic, 1 question; it now holds 39 topics\n");
  const std::string before = ReadFile("Q.TOP");
  // The same command that worked at 38 topics is refused at 39, and the file must keep its bytes.
  r = RunTool({"import", "two.txt", "-o", "Q.TOP", "--append"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Q.TOP holds 39 topics; adding 1 would make 40, and topics are added "
                       "only up to 39"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFile("Q.TOP"), before);
  // A whole new file may hold the 40 topics the game supports, but no more.
  WriteFile("src/38.txt", Source("T"));
  WriteFile("src/39.txt", Source("T"));
  EXPECT_EQ(RunTool({"import", "src", "-o", "FORTY.TOP"}).code, 0);
  // With 0.txt to 40.txt the directory now holds 41 sources, one more than even a new file takes.
  WriteFile("src/40.txt", Source("T"));
  r = RunTool({"import", "src", "-o", "FORTY.TOP"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("41 sources, a topic file holds at most 40 topics"), std::string::npos);
}

// The existing file is checked before anything is added, as new records behind a broken one would
// not start at a record's boundary.
TEST(QuizTopics, AppendRefusesAnExistingFileWithProblems) {
  ScratchDir dir;
  WriteFile("Q.TOP", std::string(100, 'x'));
  WriteFile("one.txt", Source("One"));
  ToolRun r = RunTool({"import", "one.txt", "-o", "Q.TOP", "--append"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Q.TOP: size 100 bytes is not a whole number"), std::string::npos);
  EXPECT_EQ(ReadFile("Q.TOP"), std::string(100, 'x'));
}

TEST(QuizTopics, CheckReportsEveryProblemOfEveryFileAndExits1) {
  ScratchDir dir;
  WriteFile("good.txt", Source("Good", 3));
  WriteFile("bad.txt", "TOPIC Bad\n\nMC A\nq\nA a\nB b\nC " + std::string(23, 'c') +
                           "\nD d\n\nTF X\nq\n");
  std::string top(25343, '\0');
  // Byte 22 holds the number of questions, and question records follow from byte 23. The kind is
  // at offset 124 of a question, so the first one gets the bad kind 5 and the second a valid kind
  // with its answer, which must bring no message.
  top[22] = 2;
  top[23 + 124] = 5;
  top[23 + 211 + 124] = 2;
  top[23 + 211 + 125] = 'T';
  // Three extra bytes make the size 25346. The whole record before them is still examined, so the
  // file yields two messages.
  WriteFile("BROKEN.TOP", top + "cut");
  ToolRun r = RunTool({"check", "good.txt", "bad.txt", "BROKEN.TOP"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "good.txt: ok, \"Good\", 3 questions\n");
  EXPECT_EQ(r.err,
            "bad.txt:7: choice C is 23 characters, at most 20\n"
            "bad.txt:10: TF needs T or F\n"
            "BROKEN.TOP: size 25346 bytes is not a whole number of 25343-byte topic records (1 "
            "whole, 3 bytes over)\n"
            "BROKEN.TOP: topic 1 \"\", question 1: kind 5 is outside 1-3\n");
  EXPECT_EQ(RunTool({"check", "good.txt"}).code, 0);
}

TEST(QuizTopics, ExportRefusesABrokenFileAndADirectoryWithSources) {
  ScratchDir dir;
  WriteFile("BROKEN.TOP", std::string(25343, '\0'));
  ToolRun r = RunTool({"export", "BROKEN.TOP", "out"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("BROKEN.TOP was not exported"), std::string::npos);
  // The file is judged before the directory is made, so a refused export leaves nothing behind.
  EXPECT_FALSE(HostFileExists("out"));
  WriteFile("one.txt", Source("One"));
  ASSERT_EQ(RunTool({"import", "one.txt", "-o", "Q.TOP"}).code, 0);
  std::filesystem::create_directory("out");
  // The text is no valid topic source; its .txt name alone is enough for the export to refuse the
  // directory.
  WriteFile("out/mine.txt", "the sysop's own notes");
  r = RunTool({"export", "Q.TOP", "out"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("out already holds topic sources"), std::string::npos);
  EXPECT_EQ(ReadFile("out/mine.txt"), "the sysop's own notes");
}

TEST(QuizTopics, TheBuiltProgramChecksTheSampleTopicFile) {
  // The pieces are joined at compile time, so both macros have to be string literals. Only
  // standard output is thrown away, and problems still reach the test log.
  const std::string command = QUIZ_BINARY_DIR "/bin/quiztopics check " QUIZ_BINARY_DIR
                              "/data/QUIZALMA.TOP " QUIZ_SOURCE_DIR "/data/topics >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

// The output's new file is made beside it without following a link planted
// at its name; an output that is a link (one topic file shared by several
// nodes) stays a link and its target gets the new topics.
TEST(QuizTopics, TheOutputIsNeverWrittenThroughAPlantedLinkAndALinkedOutputStaysALink) {
  ScratchDir dir;
  WriteFile("good.txt", Source("Good"));
  WriteFile("secret", "secret\n");
  // The link stands at the very name the tool uses for its new file. Its target is absolute
  // because a relative one would be resolved from the link's own directory, which matters for the
  // links in subdirectories below.
  std::filesystem::create_symlink(std::filesystem::absolute("secret"), "Q.TOP.NEW");
  ToolRun r = RunTool({"import", "good.txt", "-o", "Q.TOP"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadFile("secret"), "secret\n");
  EXPECT_FALSE(std::filesystem::is_symlink("Q.TOP"));
  // The planted link is gone as well: no Q.TOP.NEW may remain under any form.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Q.TOP", "good.txt", "secret"}));
  // The new file of a linked output is made beside the link's target, under
  // the name of the output as given.
  std::filesystem::create_directory("shared");
  WriteFile("shared/QUIZALMA.TOP", kOld);
  std::filesystem::create_symlink(std::filesystem::absolute("secret"), "shared/L.TOP.NEW");
  std::filesystem::create_symlink("shared/QUIZALMA.TOP", "L.TOP");
  r = RunTool({"import", "good.txt", "-o", "L.TOP"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadFile("secret"), "secret\n");
  EXPECT_TRUE(std::filesystem::is_symlink("L.TOP"));
  // Both come from the same source, so the linked output must hold the same bytes as the plain
  // one.
  EXPECT_EQ(ReadFile("shared/QUIZALMA.TOP"), ReadFile("Q.TOP"));
  // Only QUIZALMA.TOP may be left in the directory, neither the planted link nor a new file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("shared"),
                          std::filesystem::directory_iterator()), 1);
  std::filesystem::create_directory("out");
  // An exported topic is named by its number and its name in lower case, so the planted link has
  // to guess 01-good.txt. Ending in .NEW, it does not count as a topic source and the export goes
  // ahead.
  std::filesystem::create_symlink(std::filesystem::absolute("secret"), "out/01-good.txt.NEW");
  r = RunTool({"export", "Q.TOP", "out"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadFile("secret"), "secret\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("out"),
                          std::filesystem::directory_iterator()), 1);
}

// New files left by a killed run (the random names of earlier versions
// too) are removed by the next run that writes the same output.
TEST(QuizTopics, NewFilesLeftByAKilledRunAreRemovedByTheNextRun) {
  ScratchDir dir;
  WriteFile("good.txt", Source("Good"));
  for (const char* left : {"Q.TOP.NEW", "Q.TOP.a8Zk3q", "Q.TOP.QQ0921"}) {
    WriteFile(left, "cut");
    // Only the owner may read and write these files, which is how a temporary file is usually
    // created.
    ASSERT_EQ(chmod(left, 0600), 0);
  }
  // The ending backup has six letters, just like the random endings above. What sets the sysop's
  // file apart here is its mode 0644, so a clean-up by name alone would delete it.
  WriteFile("Q.TOP.backup", "the sysop's own copy");
  ASSERT_EQ(chmod("Q.TOP.backup", 0644), 0);
  ToolRun r = RunTool({"import", "good.txt", "-o", "Q.TOP"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Q.TOP", "Q.TOP.backup", "good.txt"}));
}

TEST(QuizTopics, TheOutputKeepsItsModeAndGroup) {
  ScratchDir dir;
  WriteFile("good.txt", Source("Good"));
  WriteFile("Q.TOP", kOld);
  // Root may give a file to any group, so a number unlike its own shows that the group is really
  // carried over. Other users can count only on their own group.
  const gid_t group = geteuid() == 0 ? 54321 : getegid();
  ASSERT_EQ(chown("Q.TOP", geteuid(), group), 0);
  // The mode is set after chown, which may clear some mode bits.
  ASSERT_EQ(chmod("Q.TOP", 0640), 0);
  ToolRun r = RunTool({"import", "good.txt", "-o", "Q.TOP"});
  ASSERT_EQ(r.code, 0) << r.err;
  struct stat st = {};
  ASSERT_EQ(stat("Q.TOP", &st), 0);
  // The mask drops the bits for the file type, which st_mode holds as well.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_gid, group);
}

}  // namespace

namespace {

TEST(QuizTopics, ASetOfMoreTopicsThanAFileHoldsStillFillsOneFile) {
  ScratchDir dir;
  WriteFile("huge.json", TriviaSet(100000, 3));
  ToolRun r = RunTool({"import-json", "huge.json", "-o", "OUT.TOP"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadFile("OUT.TOP").size(), 40u * 25343);
  // Category 0 has 33334 questions and the others 33333 each. The 40 topics of 120 are shared out
  // as 14, 13 and 13, which keeps 1680, 1560 and 1560, together 4800. That leaves 33334 - 1680 =
  // 31654 and twice 33333 - 1560 = 31773.
  EXPECT_NE(r.out.find("kept 4800 of 100000; 95200 left out for want of room: Category 0 (31654), "
                       "Category 1 (31773), Category 2 (31773)"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("wrote OUT.TOP: 40 topics, 4800 questions"), std::string::npos);
}

}  // namespace
