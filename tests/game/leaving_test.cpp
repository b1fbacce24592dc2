// The quit prompts, the game-over prompt and the exit screen.
#include <gtest/gtest.h>

#include <string>

#include "door/console.h"
#include "game/data_files.h"
#include "game/leaving.h"
#include "game/records.h"
#include "game/screens.h"
#include "game/state.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/game/key_waits.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

class Leaving : public ::testing::Test {
 protected:
  // No question play runs here, so the screen is built by hand. Row 12 gives both panel clears
  // something to remove, while row 23 lies inside the larger one only.
  void SetUp() override {
    TestDoorLocal();
    PrepareDataFiles();
    GameSettings.QuestionsPerDay = 10;
    GameSettings.GameBbsName = "The Almanac Point BBS";
    GameSettings.AnsiBulletinPath = "QUIZANSI.BBS";
    GameSettings.AsciiBulletinPath = "QUIZASCI.BBS";
    Game.PlayerName = "JOHN DOE";
    InitNewPlayerRecord(Game.CurrentPlayer, "JOHN DOE", GameDate.Today);
    Game.NewPlayer = true;
    DrawStatsScreen();
    ShowStats();
    DrawTopicPanel();
    SetColors(15, 0);
    DoorGotoXY(46, 11);
    DoorWrite("Question:");
    DoorGotoXY(47, 12);
    DoorWrite("Which planet is the largest?");
    DoorGotoXY(47, 23);
    DoorWrite("bottom row text");
  }
  // A member, so it exists before SetUp writes the data files and goes away after the test body
  // has read them.
  ScratchDir dir;
};

struct QuitCase {
  const char* name;
  void (*quit)(const ScreenRedraw&);
  int promptRow;
  int gameOverRow;
  bool writesBulletins;
};

// Leaving already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class QuitPrompt : public Leaving, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitPrompt, NoErasesThePromptAndChangesNothingElse) {
  const QuitCase& c = GetParam();
  // A copy of 24 rows of 80 cells, two bytes each, because the prompt draws into the same memory.
  const std::string before(reinterpret_cast<const char*>(TextScreen.video), 24 * 160);
  WhenWaiting({[&] {
    ExpectLocalText(54, c.promptRow, "Quit Game? ", 15);
    ExpectLocalText(65, c.promptRow, "[", 14);
    ExpectLocalText(66, c.promptRow, "Y/N", 15);
    ExpectLocalText(69, c.promptRow, "]", 14);
    EXPECT_EQ(LocalCursorColumn(), 78);
    EXPECT_EQ(LocalCursorRow(), 22);
    // Three keys that are no answer, then N. The prompt has to pass over the first three within a
    // single wait, as no second step is queued.
    KeyboardTestType("x\rqN");
  }});
  // The redraw callback does nothing, so a screen that matches afterwards owes nothing to a
  // repaint.
  c.quit([] {});
  EXPECT_FALSE(KeyboardKeyPressed());
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // The character's offset; its attribute is the next byte. Column 54 of row 22 gives (21 * 80
      // + 53) * 2 = 3466.
      const size_t at = ((row - 1) * 80 + (column - 1)) * 2;
      ASSERT_EQ(TextScreen.video[at], static_cast<uint8_t>(before[at])) << column << "," << row;
      // The prompt takes 17 columns, 54 to 70. Erasing it brings the blanks back but may leave
      // another colour, so attributes are not compared there, nor in the cell where the cursor is
      // parked.
      const bool prompt = row == c.promptRow && column >= 54 && column <= 70;
      if (!prompt && !(row == 22 && column == 78)) {
        ASSERT_EQ(TextScreen.video[at + 1], static_cast<uint8_t>(before[at + 1]))
            << column << "," << row;
      }
    }
  }
}

TEST_P(QuitPrompt, YesEndsTheGameThroughGameOverAndTheExitScreen) {
  const QuitCase& c = GetParam();
  // Three answers held in memory; finding them in the player file at the end shows that quitting
  // saved the record.
  SetDayAnswered(Game.CurrentPlayer, GameDate.Today, 3);
  // The first step answers the quit prompt, the second runs at the game-over prompt that follows.
  WhenWaiting({[] { KeyboardTestType("Y"); },
               [&] {
                 ExpectLocalText(55, c.gameOverRow, "-", 12);
                 ExpectLocalText(56, c.gameOverRow, " Game  Over ", 14);
                 ExpectLocalText(68, c.gameOverRow, "-", 12);
                 ExpectLocalText(53, c.gameOverRow + 1, "View Scores?", 15);
                 ExpectLocalText(65, c.gameOverRow + 1, " [", 14);
                 ExpectLocalText(67, c.gameOverRow + 1, "Y/N", 15);
                 ExpectLocalText(70, c.gameOverRow + 1, "]", 14);
                 EXPECT_EQ(LocalCells(54, c.promptRow, 17), std::string(17, ' '));
                 EXPECT_EQ(LocalFind(12, "Which planet"), 0);
                 // Both clear row 11 from column 46; the question screen then
                 // clears its question panel, the topic list rows 6-23 from 47.
                 EXPECT_EQ(LocalCells(46, 11, 9), "         ");
                 // Row 23 keeps its text when the prompt was on row 22, since the question
                 // screen's clear ends at row 20; the topic list's clear reaches row 23.
                 EXPECT_EQ(LocalFind(23, "bottom row text") != 0, c.promptRow == 22);
                 KeyboardTestType("zN");
               }});
  // A quit function that returned would give -1 here, not the exit code 0.
  EXPECT_EQ(ProgramEndCode([&] { c.quit([] {}); }), 0);
  EXPECT_EQ(WaitingStepsLeft(), 0u);
  EXPECT_EQ(LocalFind(3, "Returning To The Almanac Point BBS..."), 1);
  PlayerRecord stored{};
  int index = -1;
  ASSERT_TRUE(FindPlayer("JOHN DOE", stored, index));
  EXPECT_EQ(DayAnswered(stored, GameDate.Today), 3);
  EXPECT_EQ(HostFileExists("QUIZANSI.BBS"), c.writesBulletins);
  EXPECT_EQ(HostFileExists("QUIZASCI.BBS"), c.writesBulletins);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, QuitPrompt,
    ::testing::Values(QuitCase{"FromQuestion", QuitFromQuestion, 22, 14, true},
                      QuitCase{"FromTopicList", QuitFromTopicList, 24, 12, false}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST_F(Leaving, ExitScreenNamesTheBoardAndPausesOneSecond) {
  const DosTime start = ClockGetTime();
  ShowExitScreen();
  const DosTime end = ClockGetTime();
  EXPECT_NE(LocalRow(1), "");
  EXPECT_EQ(LocalAttr(1, 1), 15);
  EXPECT_EQ(LocalRow(2), "");
  ExpectLocalText(1, 3, "Returning To ", 14);
  ExpectLocalText(14, 3, "The Almanac Point BBS...", 12);
  EXPECT_EQ(LocalRow(4), "");
  // Both times in hundredths of a second: from 5.20 to 6.20 is 620 - 520 = 100. Minutes are left
  // out, so both readings must fall in the same one.
  EXPECT_EQ((end.second * 100 + end.hundredths) - (start.second * 100 + start.hundredths), 100);
}

TEST_F(Leaving, LeaveGameEndsWithCodeZeroAfterTheExitScreen) {
  EXPECT_EQ(ProgramEndCode(LeaveGame), 0);
  EXPECT_EQ(LocalFind(3, "Returning To "), 1);
}

TEST_F(Leaving, PanelClearsTakeTheirRowsFromColumn47) {
  const struct {
    void (*clear)();
    int first, last;
  } cases[] = {{ClearQuestionPanel, 12, 20}, {ClearRightPanel, 6, 23}};
  for (const auto& c : cases) {
    for (int row = 1; row <= 24; ++row) {
      DoorGotoXY(45, row);
      // Six letters from column 45 straddle the panel's edge: A and B in columns 45 and 46 must
      // survive, and C to F from column 47 on must go in the cleared rows.
      DoorWrite("ABCDEF");
    }
    c.clear();
    for (int row = 1; row <= 24; ++row) {
      const bool cleared = row >= c.first && row <= c.last;
      EXPECT_EQ(LocalCells(45, row, 6), cleared ? "AB    " : "ABCDEF") << "row " << row;
    }
  }
}

}  // namespace
