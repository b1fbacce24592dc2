// The instructions viewer: four pages of QUIZALMA.HLP by line position and
// colour, the page prompts and the missing-help message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/text_file.h"
#include "door/console.h"
#include "door/session.h"
#include "game/help.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/game/key_waits.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// The number in the text shows which line of the file landed on a screen row.
std::string HelpLine(int n) { return "Help line " + std::to_string(n); }

void WriteHelpFile(int lineCount) {
  std::vector<std::string> lines;
  for (int n = 1; n <= lineCount; ++n) lines.push_back(HelpLine(n));
  WriteFile("QUIZALMA.HLP", CrLfLines(lines));
}

// Where one line of the file belongs: its screen row, its number in the file counted from 1, and
// its colour.
struct PageRow {
  int row;
  int line;
  int color;
};

// Every row and colour of a page, as the viewer lays the file out.
std::vector<PageRow> PageRows(int page) {
  std::vector<PageRow> rows;
  if (page < 4) {
    for (int i = 0; i < 15; ++i) {
      const int row = 6 + i;
      const bool heading = row == 6 || (page == 3 && row == 15);
      rows.push_back({row, 15 * (page - 1) + 1 + i, heading ? 12 : 15});
    }
  } else {
    const int colors[] = {7, 12, 14, 12, 15, 15, 15, 15, 15, 7};
    for (int i = 0; i < 10; ++i) rows.push_back({8 + i, 46 + i, colors[i]});
  }
  return rows;
}

void ExpectPage(int page, int lineCount) {
  for (const PageRow& r : PageRows(page)) {
    if (r.line <= lineCount) {
      ExpectLocalText(1, r.row, HelpLine(r.line), r.color);
    } else {
      EXPECT_EQ(LocalRow(r.row), "") << "row " << r.row;
    }
  }
  // Rows the page does not use must be empty too, which catches text left from the page before,
  // such as page 3's rows 18 to 20 under page 4.
  for (int row = 6; row <= 20; ++row) {
    bool onPage = false;
    for (const PageRow& r : PageRows(page)) onPage = onPage || r.row == row;
    if (!onPage) {
      EXPECT_EQ(LocalRow(row), "") << "row " << row;
    }
  }
}

void ExpectFrame() {
  EXPECT_EQ(LocalChar(27, 1), 176);
  EXPECT_NE(LocalRow(2).find("Q U I Z"), std::string::npos);
  ExpectLocalText(4, 4, std::string(74, '\xDC'), 7);
  // One shade character at each end and 72 between them make the same width of 74 as the bars
  // above and below.
  const std::string shade = "\xB0" + std::string(72, '\xFE') + "\xB0";
  ExpectLocalText(4, 5, shade, 7);
  ExpectLocalText(4, 21, shade, 7);
  ExpectLocalText(4, 22, std::string(74, '\xDF'), 7);
}

// The pieces adjoin but differ in colour, so each is checked at its own column: "More " takes 34
// to 38, "[" is at 39 and "Y/N" starts at 40.
void ExpectMorePrompt() {
  ExpectLocalText(34, 23, "More ", 15);
  ExpectLocalText(39, 23, "[", 7);
  ExpectLocalText(40, 23, "Y/N", 14);
  ExpectLocalText(43, 23, "] ?", 7);
}

class Help : public ::testing::Test {
 protected:
  void SetUp() override { TestDoorLocal(); }
  ScratchDir dir;
};

TEST_F(Help, TwentyLineFileFillsPageOneAndFiveRowsOfPageTwo) {
  WriteHelpFile(20);
  // Each step runs when the viewer waits for a key, and must type one to let it go on. The check
  // for zero steps left proves that every prompt was reached.
  WhenWaiting({[] {
                 ExpectFrame();
                 ExpectPage(1, 20);
                 ExpectMorePrompt();
                 KeyboardTestType("Y");
               },
               [] {
                 ExpectFrame();
                 ExpectPage(2, 20);
                 ExpectMorePrompt();
                 KeyboardTestType("n");
               }});
  ShowHelp();
  EXPECT_EQ(WaitingStepsLeft(), 0u);
  EXPECT_EQ(LocalFind(23, "Press Any Key"), 0);
}

TEST_F(Help, FullFileShowsPagesThreeAndFourInTheirColours) {
  WriteHelpFile(60);  // lines past 55 are never shown
  // Enter and the space bar turn the page just as Y does.
  WhenWaiting({[] { KeyboardTestType("\r"); },
               [] { KeyboardTestType(" "); },
               [] {
                 ExpectPage(3, 60);
                 ExpectMorePrompt();
                 KeyboardTestType("y");
               },
               [] {
                 ExpectPage(4, 60);
                 ExpectFrame();
                 EXPECT_EQ(LocalFind(18, HelpLine(56)), 0);
                 ExpectLocalText(32, 23, "* ", 12);
                 ExpectLocalText(34, 23, "Press Any Key", 15);
                 ExpectLocalText(47, 23, " *", 12);
                 KeyboardTestType("n");
               }});
  ShowHelp();
  EXPECT_EQ(WaitingStepsLeft(), 0u);
  // The closing prompt must have taken the "n"; a key left over would answer whatever asks next.
  EXPECT_FALSE(KeyboardKeyPressed());
}

TEST_F(Help, NOnTheFirstPageReturnsAtOnceAndASecondVisitStartsAgain) {
  WriteHelpFile(55);
  for (int visit = 1; visit <= 2; ++visit) {
    // Without clearing, the second visit could pass on the page left by the first. The N is typed
    // ahead, so no waiting step is needed.
    DoorClearScreen();
    KeyboardTestType("N");
    ShowHelp();
    ExpectPage(1, 55);
    EXPECT_FALSE(KeyboardKeyPressed());
  }
}

TEST_F(Help, MissingFileShowsTheMessageAndReturnsAfterAKey) {
  WhenWaiting({[] {
    ExpectLocalText(24, 10, "An Error Has Occured While Reading", 14);
    ExpectLocalText(24, 11, " The Help File. Notify Sysop That ", 14);
    ExpectLocalText(24, 12, "     QUIZALMA.HLP Is Missing. ", 14);
    KeyboardTestType("x");
  }});
  ShowHelp();
  EXPECT_EQ(WaitingStepsLeft(), 0u);
}

TEST_F(Help, PageIsDrawnAgainAfterTheSysopsChat) {
  WriteHelpFile(20);
  WhenWaiting({[] {
                 // Stands in for a chat that wrote over row 7 of the page. The key typed
                 // afterwards ends the wait without answering the prompt, and the next step
                 // expects the whole page back.
                 ScreenGotoXY(1, 7);
                 ScreenWrite(std::string(80, 'c'));
                 DoorSession.ChatOccurred = true;
                 KeyboardTestType("\x03");
               },
               [] {
                 EXPECT_FALSE(DoorSession.ChatOccurred);
                 ExpectFrame();
                 ExpectPage(1, 20);
                 ExpectMorePrompt();
                 KeyboardTestType("N");
               }});
  ShowHelp();
  EXPECT_EQ(WaitingStepsLeft(), 0u);
}

TEST(SampleHelpFile, HasFiftyFiveLinesThatFitTheScreen) {
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(QUIZ_SOURCE_DIR "/data/QUIZALMA.HLP", lines));
  // Three pages of 15 lines and a last one of 10 make 55; a further line would never be shown.
  EXPECT_EQ(lines.size(), 55u);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_LE(lines[i].size(), 79u) << "line " << i + 1;
}

}  // namespace
