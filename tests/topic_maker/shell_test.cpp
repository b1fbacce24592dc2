// The topic maker's shell: start-up, the main menu's keys, the topic picker,
// the help viewer, the exit and the fatal input/output error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/topic_record.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/topic_maker/editor_script.h"
#include "topic_maker/help_viewer.h"
#include "topic_maker/main_menu.h"

namespace {

// Plays whole visits to the topic maker in-process and looks at the screen between keys. Most
// tests set up files in a scratch directory, queue keys and checks on an EditorScript, and then
// call Run, which plays them in order. Checks store what they see in local variables or compare
// cells directly, and the exit code and files are examined afterwards. Being back at the main menu
// is decided by comparing all 80 by 25 cells with the menu image.
bool ShowsMenu() {
  const ScreenImage menu = MainMenuImage();
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      // Each cell takes two bytes, character then attribute, row by row: column 1, row 1 is at 0
      // and column 80, row 25 at 3998.
      const int at = ((row - 1) * 80 + column - 1) * 2;
      if (LocalChar(column, row) != menu.bytes[at] || LocalAttr(column, row) != menu.bytes[at + 1]) return false;
    }
  return true;
}

TEST(TopicMakerShell, StartsWithAnEmptyTopicFileAndEndsOnACleanScreen) {
  ScratchDir dir;
  EditorScript run;
  // Starts false, so a check that was never reached fails the test as well.
  bool menu = false;
  run.Check([&] { menu = ShowsMenu(); }).Keys("5");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(menu);
  EXPECT_TRUE(HostFileExists(kTopicFileName));
  EXPECT_EQ(ReadFile(kTopicFileName), "");
  EXPECT_FALSE(KeyboardBreakChecking());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(LocalRow(row), "") << row;
  EXPECT_EQ(LocalAttr(40, 12), 0x07);
  EXPECT_EQ(TextScreen.textAttr, 0x07);
}

// Start-up creates the topic file when it is missing but must not empty one that is there, so the
// bytes are compared before and after.
TEST(TopicMakerShell, AnExistingTopicFileIsLeftAsItIs) {
  ScratchDir dir;
  WriteTopics({TestTopic("Kept", 2)});
  const std::string before = ReadFile(kTopicFileName);
  EditorScript run;
  run.Keys("5");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(ReadFile(kTopicFileName), before);
}

TEST(TopicMakerShell, OtherKeysAtTheMenuDoNothing) {
  ScratchDir dir;
  EditorScript run;
  int menus = 0;
  auto count = [&] { menus += ShowsMenu() ? 1 : 0; };
  // Alt-N and Alt-, send the scan codes 49 and 51, the codes of "1" and "3".
  run.Keys("6").Check(count).Keys("a").Check(count).Keys("\x1b").Check(count).Extended(Scan::F1).Check(count);
  run.Keys("0\r").Check(count).Extended(49).Check(count).Extended(51).Check(count).Keys("5");
  EXPECT_EQ(run.Run(), 0);
  // One count for each of the seven checks; "0" and Enter share one. A key that opened another
  // screen would lower the number.
  EXPECT_EQ(menus, 7);
  EXPECT_EQ(ReadFile(kTopicFileName), "");
}

// The chosen record counts from 0. In the keys, 2 and 8 move down and up, + and - turn pages.
struct PickerCase {
  const char* what;
  int topics;
  std::string keys;  // before Enter
  int chosen;        // record opened for editing
  std::string check; // the rows 10..18 of the list, names only, at the end (before Enter)
};

// The picker is checked through editing: the name shown on the function menu
// tells which record was chosen.
TEST(TopicPicker, MovesPagesAndReturnsTheChosenRecord) {
  // Pages hold nine names, so "+22" selects record 9 + 2 = 11. Turning a page selects its first
  // row, which is why "22+-" ends at 0. With 45 topics the fifth page starts at 36 and ends at 39,
  // the last of the forty listed.
  const std::vector<PickerCase> cases = {
      {"one topic: the keys change nothing", 1, "28+-2", 0, ""},
      {"ten topics: down twice", 10, "22", 2, ""},
      {"ten topics: up stops at the first row", 10, "2888", 0, ""},
      {"ten topics: down stops at the ninth row", 10, "2222222222222", 8, ""},
      {"ten topics: next page shows the tenth alone", 10, "+", 9, ""},
      {"ten topics: next page and back", 10, "22+-", 0, ""},
      {"ten topics: no page past the last", 10, "++2", 9, ""},
      {"twenty topics: second page, third entry", 20, "+22", 11, ""},
      {"forty-five topics: only forty are listed", 45, "++++++", 36, ""},
      {"forty-five topics: the last listed", 45, "++++2222222", 39, ""},
  };
  for (const PickerCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    std::vector<Topic> topics;
    // Names are numbered from 0 like the records, so the name shown later gives the record number.
    for (int i = 0; i < c.topics; ++i) topics.push_back(TestTopic("Topic " + std::to_string(i), 1));
    WriteTopics(topics);
    EditorScript run;
    std::string shown;
    // After Enter the function menu is up with the topic's name on row 6. The first key of "35"
    // returns to the main menu and the second exits.
    run.Keys("3" + c.keys + "\r").Check([&] { shown = LocalRow(6); }).Keys("35");
    EXPECT_EQ(run.Run(), 0);
    const std::string name = "Topic " + std::to_string(c.chosen);
    // The name is centred: "Topic 2" has 7 characters, 7 / 2 is 3, so 37 blanks come before it.
    EXPECT_EQ(shown, std::string(size_t(40 - int(name.size()) / 2), ' ') + name);
  }
}

TEST(TopicPicker, ShowsNamesCutTo20AndHighlightsOnlyTheSelectedName) {
  ScratchDir dir;
  std::vector<Topic> topics;
  for (int i = 0; i < 10; ++i) topics.push_back(TestTopic("Topic " + std::to_string(i), 1));
  // This name has 21 letters, one more than the list shows.
  SetTopicName(topics[0], "ABCDEFGHIJKLMNOPQRSTU");
  WriteTopics(topics);
  EditorScript run;
  run.Check([] {})
      .Keys("4")
      .Check([] {
        ExpectLocalText(32, 10, "ABCDEFGHIJKLMNOPQRST", 0x70);
        // Twenty letters from column 32 end in column 51, so column 52 must keep the panel's own
        // colour and stay blank.
        EXPECT_EQ(LocalAttr(52, 10), 0x47);
        EXPECT_EQ(LocalChar(52, 10), ' ');
        ExpectLocalText(32, 11, "Topic 1", 0x4F);
        ExpectLocalText(32, 18, "Topic 8", 0x4F);
      })
      .Keys("2")
      .Check([] {
        ExpectLocalText(32, 10, "ABCDEFGHIJKLMNOPQRST", 0x4F);
        ExpectLocalText(32, 11, "Topic 1", 0x70);
      })
      .Keys("+")
      .Check([] {
        ExpectLocalText(32, 10, "Topic 9", 0x70);
        // The second page has a single name, so the eight rows below must be cleared of the first
        // page's names.
        for (int row = 11; row <= 18; ++row) {
          EXPECT_EQ(LocalCells(32, row, 21), std::string(21, ' ')) << row;
          EXPECT_EQ(LocalAttr(40, row), 0x40) << row;
        }
      })
      .Keys("-")
      .Check([] {
        ExpectLocalText(32, 10, "ABCDEFGHIJKLMNOPQRST", 0x70);
        ExpectLocalText(32, 18, "Topic 8", 0x4F);
      })
      .Keys("\rn5");
  // The last keys choose the first topic, decline its deletion with n and exit.
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(run.ScriptUsedUp());
}

TEST(HelpViewer, HeadingBlocksAreColouredByLinePosition) {
  const std::vector<std::pair<int, int>> colours = {
      {1, 12}, {2, 14}, {3, 12}, {4, 15}, {11, 15}, {12, 12}, {13, 14}, {14, 12}, {15, 15}, {33, 15},
      {34, 12}, {35, 14}, {36, 12}, {57, 15}, {58, 12}, {59, 14}, {60, 12}, {77, 12}, {78, 14}, {79, 12},
      {80, 15}, {99, 12}, {100, 14}, {101, 12}, {102, 15}, {128, 15}};
  for (const auto& [line, colour] : colours) EXPECT_EQ(HelpLineColour(line), colour) << line;
}

TEST(HelpViewer, ATenLineFileFillsPageOneAndEightPagesWaitForAKeyEach) {
  ScratchDir dir;
  std::vector<std::string> lines;
  for (int i = 1; i <= 10; ++i) lines.push_back("help line " + std::to_string(i));
  WriteFile("QUIZEDIT.HLP", CrLfLines(lines));
  EditorScript run;
  int emptyPages = 0;
  run.Keys("2").Check([] {
    for (int i = 1; i <= 10; ++i) ExpectLocalText(1, 6 + i, "help line " + std::to_string(i), i <= 3 ? (i == 2 ? 14 : 12) : 15);
    for (int row = 17; row <= 22; ++row) EXPECT_EQ(LocalRow(row), "") << row;
    EXPECT_EQ(LocalChar(6, 6), 220);
    EXPECT_EQ(LocalChar(75, 23), 223);
  });
  // Pages 2 to 8 have no lines left in the file, which makes the seven empty pages counted below.
  for (int page = 2; page <= 8; ++page) {
    // An arrow key turns one page, not two.
    if (page == 3) run.Extended(Scan::Down); else run.Keys(" ");
    run.Check([&] {
      // The frame's corner must still be there, so a screen that is blank for another reason does
      // not count as an empty page.
      bool empty = LocalChar(6, 6) == 220;
      for (int row = 7; row <= 22; ++row) empty = empty && LocalRow(row).empty();
      emptyPages += empty ? 1 : 0;
    });
  }
  // The key on page eight leads back to the menu. Had the arrow key turned two pages, the keys and
  // checks would no longer line up.
  run.Keys("x").Check([] { EXPECT_TRUE(ShowsMenu()); }).Keys("5");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(run.ScriptUsedUp());
  EXPECT_EQ(emptyPages, 7);
}

TEST(HelpViewer, TheShippedHelpHasItsHeadingsOnTheColouredLines) {
  ScratchDir dir;
  std::filesystem::copy_file(std::filesystem::path(QUIZ_SOURCE_DIR) / "data" / "QUIZEDIT.HLP", "QUIZEDIT.HLP");
  std::vector<std::string> lines;
  std::string text = ReadFile("QUIZEDIT.HLP");
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    // Stopping here also keeps the loop finite: without a line end, end + 2 would wrap round to 1
    // and the search would start over.
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  // Eight pages of 16 rows, 7 to 22, hold 128 lines.
  ASSERT_LE(lines.size(), 128u);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int line = int(i) + 1;
    EXPECT_LE(lines[i].size(), 79u) << line;
    const bool heading = HelpLineColour(line) != 15;
    // A line that is empty or all blanks starts as false and so counts as text. A rule without
    // letters stays true and counts as heading.
    bool upper = lines[i].find_first_not_of(" ") != std::string::npos;
    for (char c : lines[i]) upper = upper && !(c >= 'a' && c <= 'z');
    // Heading blocks, and only they, are written in capitals and rules.
    EXPECT_EQ(heading, upper) << "line " << line << ": " << lines[i];
  }
}

TEST(HelpViewer, AMissingHelpFileDoesNothing) {
  ScratchDir dir;
  EditorScript run;
  bool menu = false;
  run.Keys("2").Check([&] { menu = ShowsMenu(); }).Keys("5");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(menu);
}

TEST(TopicMakerShell, AnInputOutputErrorEndsWithItsNumber) {
  ScratchDir dir;
  std::filesystem::create_directory("QUIZALMA.TOP");  // there, but no file to open
  EditorScript run;
  run.Keys("5");
  EXPECT_EQ(run.Run(), 5);
  // The report stands on the row above the cursor; columns start at 1, so 0 means the text was not
  // found.
  EXPECT_NE(LocalFind(LocalCursorRow() - 1, "I/O error 5"), 0);
}

}  // namespace
