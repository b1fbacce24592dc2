// A topic file rebuilt in mid-month beside a player file that holds
// progress: what would shift players' answers onto other questions is
// refused, with what to do instead.
#include "tools/topics/progress_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/player_layout.h"
#include "common/topic_record.h"
#include "tests/support/scratch_dir.h"
#include "tools/topics/quiztopics.h"

namespace {

// Questions are numbered from 0 and all have the answer true. With the same word, a longer topic
// starts with exactly the questions of a shorter one, which the renamed topic with added questions
// relies on.
std::string Source(const std::string& name, int questions, const std::string& word = "Question") {
  std::string text = "TOPIC " + name + "\n";
  for (int i = 0; i < questions; ++i) text += "\nTF T\n" + word + " " + std::to_string(i) + "\n";
  return text;
}

// One player who answered question `question` of topic record `row` right;
// row -1 for a player with no answer yet.
std::string PlayerFile(int row, int question) {
  // The answer map is filled with kNotAnswered because a zero there would count: an answered
  // question stores its own number, and question 0 stores 0. PlayerFile(0, 2) puts 2 into column 2
  // of row 0.
  std::string record(kPlayerRecordSize, '\0');
  for (size_t i = 0; i < PlayerLayout::MapRow * PlayerLayout::MapRows; ++i)
    record[PlayerLayout::AnsweredMap + i] = char(kNotAnswered);
  if (row >= 0)
    record[PlayerLayout::AnsweredMap + size_t(row) * PlayerLayout::MapRow + size_t(question)] =
        char(question);
  // A record filled with kNotAnswered comes first, so the player is the second record of the file.
  return std::string(kPlayerRecordSize, char(kNotAnswered)) + record;
}

int RunTopics(const std::vector<std::string>& args, std::string& out, std::string& err) {
  std::ostringstream o, e;
  const int code = QuizTopicsMain(args, o, e);
  out = o.str();
  err = e.str();
  return code;
}

// One import beside a given player file, and whether it may replace the topic file.
struct RefusalCase {
  const char* what;
  std::vector<std::string> args;
  std::string players;  // QUIZALMA.DAT, none when empty
  bool written;
};

// The player's one answer is to question 2 of Geography, the first topic. Whatever moves that
// topic or changes its questions must be refused, while Music, without progress, may be replaced.
// Renaming Geography and adding questions behind the old ones leaves the answer on the same
// question, so that is allowed.
TEST(ProgressGuard, ARebuildThatWouldShiftProgressIsRefusedWithWhatToDo) {
  ScratchDir dir;
  WriteFile("first.txt", Source("Geography", 3));
  WriteFile("second.txt", Source("Music", 2));
  WriteFile("new.txt", Source("Brand New", 4, "Novel"));
  WriteFile("changed.txt", Source("Geography", 3, "Changed"));
  WriteFile("renamed.txt", Source("World Geography", 5));
  WriteFile("set.json",
            "{\"results\": [{\"type\": \"boolean\", \"category\": \"Science\", \"question\": "
            "\"Is it?\", \"correct_answer\": \"True\", \"incorrect_answers\": [\"False\"]}]}");
  std::string out, err;
  ASSERT_EQ(RunTopics({"import", "first.txt", "second.txt", "-o", "BUILT.TOP"}, out, err), 0)
      << err;
  // Built under another name and written back before each case, so every case starts from the same
  // two topics.
  const std::string original = ReadFile("BUILT.TOP");
  const std::string progress = PlayerFile(0, 2);
  const RefusalCase cases[] = {
      {"a new topic first",
       {"import", "new.txt", "first.txt", "second.txt", "-o", "QUIZALMA.TOP"},
       progress,
       false},
      {"the topic changed",
       {"import", "changed.txt", "second.txt", "-o", "QUIZALMA.TOP"},
       progress,
       false},
      {"the topic dropped", {"import", "second.txt", "-o", "QUIZALMA.TOP"}, progress, false},
      {"a trivia set", {"import-json", "set.json", "-o", "QUIZALMA.TOP"}, progress, false},
      {"--append", {"import", "new.txt", "-o", "QUIZALMA.TOP", "--append"}, progress, true},
      {"--append json",
       {"import-json", "set.json", "-o", "QUIZALMA.TOP", "--append"},
       progress,
       true},
      {"--force",
       {"import", "new.txt", "first.txt", "-o", "QUIZALMA.TOP", "--force"},
       progress,
       true},
      {"no QUIZALMA.DAT", {"import", "new.txt", "first.txt", "-o", "QUIZALMA.TOP"}, "", true},
      {"DAT without progress",
       {"import", "new.txt", "first.txt", "-o", "QUIZALMA.TOP"},
       PlayerFile(-1, 0),
       true},
      {"only a topic without progress changes",
       {"import", "first.txt", "new.txt", "-o", "QUIZALMA.TOP"},
       progress,
       true},
      {"renamed, with questions added behind",
       {"import", "renamed.txt", "second.txt", "-o", "QUIZALMA.TOP"},
       progress,
       true},
      {"another file name", {"import", "new.txt", "-o", "OTHER.TOP"}, progress, true},
  };
  for (const RefusalCase& c : cases) {
    WriteFile("QUIZALMA.TOP", original);
    WriteFile("OTHER.TOP", original);
    // Removed first, as a case without players must not find the file of the case before; removing
    // a file that is not there is no error.
    std::filesystem::remove("QUIZALMA.DAT");
    if (!c.players.empty()) WriteFile("QUIZALMA.DAT", c.players);
    const int code = RunTopics(c.args, out, err);
    // The topic file is the last argument, or the one before it when a flag comes last: with
    // "--append" as the fifth of five arguments, it is the fourth.
    const std::string target = c.args[c.args.size() - (c.args.back()[0] == '-' ? 2 : 1)];
    EXPECT_EQ(code, c.written ? 0 : 1) << c.what << ": " << err;
    // A refused import must leave the old file byte for byte as it was.
    EXPECT_EQ(ReadFile(target) != original, c.written) << c.what;
    if (!c.written) {
      // Topics are numbered from 1 in the message, so record 0 appears as topic 1.
      EXPECT_NE(err.find("quiztopics: QUIZALMA.TOP not written: QUIZALMA.DAT beside it holds "
                         "this month's progress in topic 1 \"Geography\", which the new file "
                         "would move to another place or give other questions"),
                std::string::npos)
          << c.what << ": " << err;
      EXPECT_NE(err.find("use --append to add the new topics after the existing ones, or "
                         "--force to replace the file anyway"),
                std::string::npos)
          << c.what;
    }
  }
}

// Progress of different players in different topics must all be listed, in topic order, not just
// the first found.
TEST(ProgressGuard, NamesEveryTopicWhoseProgressWouldShift) {
  ScratchDir dir;
  WriteFile("first.txt", Source("Geography", 3));
  WriteFile("second.txt", Source("Music", 2));
  std::string out, err;
  ASSERT_EQ(RunTopics({"import", "first.txt", "second.txt", "-o", "QUIZALMA.TOP"}, out, err), 0);
  // Two player files joined make four records, with the players in the second and the fourth. The
  // second player's answer is to question 0, stored as a zero, which must still count as progress.
  WriteFile("quizalma.dat", PlayerFile(0, 1) + PlayerFile(1, 0));
  std::vector<std::string> displaced;
  std::string error;
  ASSERT_TRUE(FindDisplacedProgress("QUIZALMA.TOP", "", displaced, error)) << error;
  EXPECT_EQ(displaced, (std::vector<std::string>{"1 \"Geography\"", "2 \"Music\""}))
      << "the player file is found whatever its letter case";
}

}  // namespace
