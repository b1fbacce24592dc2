// The main menu: its layout, the keys it takes, its redraw after the sysop's
// chat, and the ways it returns to itself or ends the program.
#include <gtest/gtest.h>

#include <string>

#include "door/session.h"
#include "game/menu.h"
#include "game/records.h"
#include "game/state.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/game/key_waits.h"
#include "tests/support/caller_screen.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

// Rows 1-24, characters and attributes (row 25 is the status line).
std::string ScreenAbove25() {
  return std::string(reinterpret_cast<const char*>(TextScreen.video), 24 * kScreenColumns * 2);
}

class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDoorLocal();
    GameSettings.GameBbsName = "The Almanac Point BBS";
  }
  // Runs the menu until the program ends; returns the exit code.
  int RunMenu() { return ProgramEndCode(GameMenu); }
  // Starts out empty, which the tests of the missing help and topic files depend on.
  ScratchDir dir;
};

// Called from inside waiting steps, while the menu waits for a key. It uses EXPECT checks
// throughout, so one wrong cell does not hide the others and the step still goes on to type its
// key.
void ExpectMenuOnScreen() {
  for (int column = 26; column <= 55; ++column) {
    EXPECT_EQ(LocalChar(column, 8), 220);
    EXPECT_EQ(LocalChar(column, 19), 223);
  }
  EXPECT_EQ(LocalChar(25, 8), ' ');
  EXPECT_EQ(LocalChar(56, 8), ' ');
  // Two shading cells, 26 filled ones and two more make 30 columns, the same 26 to 55 as the box's
  // top and bottom edges.
  const std::string shaded = "\xB1\xB0" + std::string(26, '\xFE') + "\xB0\xB1";
  ExpectLocalText(26, 9, shaded, 7);
  ExpectLocalText(26, 18, shaded, 7);
  for (int row = 10; row <= 17; ++row) {
    ExpectLocalText(26, row, "\xDE\xB0", 7);
    ExpectLocalText(54, row, "\xB0\xDD", 7);
  }
  ExpectLocalText(28, 10, "     M A I N  M E N U", 15);
  const struct {
    int row;
    std::string key, text;
  } items[] = {{12, "1", " Play Trivia"},
               {13, "2", " View Scores"},
               {14, "3", " Daily Winners"},
               {15, "4", " Instructions"},
               {16, "5", " Quit to BBS"}};
  // Bracket, digit, bracket and label are checked one by one because each has its own colour; the
  // label brings its own leading blank at column 36.
  for (const auto& item : items) {
    ExpectLocalText(33, item.row, "[", 7);
    ExpectLocalText(34, item.row, item.key, 15);
    ExpectLocalText(35, item.row, "]", 7);
    ExpectLocalText(36, item.row, item.text, 14);
  }
  // The logo: rows 5-7 from column 27, in its three colours only.
  for (int row = 5; row <= 7; ++row) {
    EXPECT_EQ(LocalChar(26, row), ' ');
    EXPECT_NE(LocalChar(27, row), ' ');
    for (int column = 27; column <= 80; ++column) {
      // A blank shows no foreground colour, so its attribute says nothing about the logo.
      if (LocalChar(column, row) == ' ') continue;
      EXPECT_LE(column, 55) << "logo beyond the box at " << column << "," << row;
      const int attr = LocalAttr(column, row);
      EXPECT_TRUE(attr == 7 || attr == 14 || attr == 15) << column << "," << row;
    }
  }
  EXPECT_EQ(LocalRow(4), "");
}

TEST_F(Menu, DrawsLogoBoxAndItemsAtTheirPlaces) {
  WhenWaiting({[] {
    ExpectMenuOnScreen();
    KeyboardTestType("5");
  }});
  EXPECT_EQ(RunMenu(), 0);
}

TEST_F(Menu, QuitShowsTheBoardsNameAndEndsWithCodeZero) {
  // Typed ahead: the key already lies in the keyboard buffer when the menu starts, so no waiting
  // step is needed.
  KeyboardTestType("5");
  EXPECT_EQ(RunMenu(), 0);
  EXPECT_EQ(LocalFind(3, "Returning To The Almanac Point BBS..."), 1);
  EXPECT_EQ(LocalAttr(1, 3), 14);
  // "Returning To " fills columns 1 to 13, so column 14 is the first letter of the board's name
  // and has the second colour.
  EXPECT_EQ(LocalAttr(14, 3), 12);
}

TEST_F(Menu, IgnoresKeysOtherThanOneToFive) {
  std::string menu;
  // The menu is copied once it is drawn and waiting. The second step runs only after the five
  // wrong keys are used up, so a beep of text or a changed colour anywhere in rows 1 to 24 would
  // show as a difference.
  WhenWaiting({[&] {
                 menu = ScreenAbove25();
                 KeyboardTestType("6Q\r0 ");
               },
               [&] {
                 EXPECT_FALSE(KeyboardKeyPressed());
                 EXPECT_EQ(ScreenAbove25(), menu);
                 KeyboardTestType("5");
               }});
  EXPECT_EQ(RunMenu(), 0);
  EXPECT_EQ(WaitingStepsLeft(), 0u);
}

TEST_F(Menu, RedrawsItselfAfterTheSysopsChat) {
  WhenWaiting({[] {
                 // What the chat leaves: its own text over the menu, the flag
                 // set, and the key code it hands back.
                 ScreenGotoXY(1, 10);
                 ScreenWrite(std::string(80, 'c'));
                 DoorSession.ChatOccurred = true;
                 // The code ends the key wait, which gives the menu the chance to notice the flag.
                 KeyboardTestType("\x03");
               },
               [] {
                 EXPECT_FALSE(DoorSession.ChatOccurred);
                 // The overwritten row reached beyond the box, so a blank in column 1 shows that
                 // the screen was cleared and not just drawn over.
                 EXPECT_EQ(LocalChar(1, 10), ' ');
                 ExpectMenuOnScreen();
                 KeyboardTestType("5");
               }});
  EXPECT_EQ(RunMenu(), 0);
}

TEST_F(Menu, ReturnsToTheWholeMenuAfterAViewer) {
  // Instructions without a help file: the message, a key, the menu again.
  WhenWaiting({[] { KeyboardTestType("4"); },
               [] {
                 EXPECT_NE(LocalRow(12).find("QUIZALMA.HLP Is Missing."), std::string::npos);
                 KeyboardTestType("x");
               },
               [] {
                 ExpectMenuOnScreen();
                 KeyboardTestType("5");
               }});
  EXPECT_EQ(RunMenu(), 0);
  EXPECT_EQ(WaitingStepsLeft(), 0u);
}

TEST_F(Menu, PlayWithoutATopicFileShowsTheErrorAndEndsBeforeAdmission) {
  Game.PlayerName = "JOHN DOE";
  WhenWaiting({[] { KeyboardTestType("1"); },
               [] {
                 ExpectLocalText(24, 12, "   That QUIZALMA.TOP Is Missing. ", 14);
                 KeyboardTestType("x");
               }});
  EXPECT_EQ(RunMenu(), 0);
  EXPECT_EQ(WaitingStepsLeft(), 0u);
  EXPECT_EQ(LocalFind(3, "Returning To The Almanac Point BBS..."), 1);
  // The caller's name was set above, yet the current record is still blank: the topic file is
  // looked for before the player is admitted.
  EXPECT_EQ(PlayerRecordName(Game.CurrentPlayer), "");
  EXPECT_FALSE(Game.NewPlayer);
}

TEST_F(Menu, CallerSeesTheMenuAsTheLocalScreenShowsIt) {
  // Takes the place of the local door from SetUp; the board's name is given again after it.
  TestDoorRemote();
  GameSettings.GameBbsName = "The Almanac Point BBS";
  CallerScreen caller;
  WhenWaiting({[&] {
    caller.Feed(RemoteSent());
    EXPECT_EQ(CompareWithLocal(caller), "");
    // find counts from 0, so 32 is column 33: the title starts at column 28 with five blanks.
    EXPECT_EQ(caller.Row(10).find("M A I N  M E N U"), 32u);
    CallerTypes("5");
  }});
  EXPECT_EQ(RunMenu(), 0);
  // RemoteSent hands over what was sent since its last call, so the same caller screen is fed on
  // from the menu to the exit screen.
  caller.Feed(RemoteSent());
  EXPECT_EQ(CompareWithLocal(caller), "");
  EXPECT_EQ(caller.Row(3), "Returning To The Almanac Point BBS...");
}

}  // namespace
