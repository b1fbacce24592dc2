/*
 * Checks the text screen's writing, scrolling, clearing and window rules against its cell memory.
 * The fixture resets the shared TextScreen before each test; FillRows then gives rows a known
 * content, and Row reads back a stretch that usually reaches past the window's edges, so that
 * spills would show. Positions passed to ScreenGotoXY and returned by ScreenWhereX and
 * ScreenWhereY count from the window's corner, while the cell readers and the cursor fields count
 * from the screen's.
 */
#include "pc/text_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "tests/doubles/pc_testing.h"

namespace {

class TextScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { PcTestReset(); }

  // Fills the screen memory directly (writing the last row would scroll).
  static void FillRows(char first, bool sameForAll) {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        uint8_t* cell = &TextScreen.video[((row - 1) * kScreenColumns + column - 1) * 2];
        // With 'A', row 1 is filled with A, row 2 with B and row 25 with Y, so a scrolled row can
        // be told by its letter.
        cell[0] = static_cast<uint8_t>(sameForAll ? first : first + row - 1);
        cell[1] = 0x07;
      }
    }
  }

  static std::string Row(int row, int from, int to) {
    return std::string(ScreenRowText(row).substr(from - 1, to - from + 1));
  }
};

int bells = 0;
void CountBell() { ++bells; }

TEST_F(TextScreenTest, WritesInTheCurrentAttributeAndMovesTheCursor) {
  ScreenTextColor(14);
  ScreenTextBackground(1);
  ScreenGotoXY(5, 3);
  ScreenWrite("Hi");
  EXPECT_EQ(ScreenCellChar(5, 3), 'H');
  EXPECT_EQ(ScreenCellChar(6, 3), 'i');
  // The background goes in the high four bits and the text colour in the low ones: 1 * 16 + 14 =
  // 1Eh.
  EXPECT_EQ(ScreenCellAttr(5, 3), 0x1E);
  EXPECT_EQ(ScreenCellAttr(7, 3), 0x07);
  EXPECT_EQ(ScreenWhereX(), 7);
  EXPECT_EQ(ScreenWhereY(), 3);
}

TEST_F(TextScreenTest, ColorsAboveFifteenBlinkAndBackgroundKeepsTheBlink) {
  // 20 is 16 + 4: the 16 becomes the blink bit 80h and colour 4 stays, giving 84h. Background 6
  // adds 60h, and colour 9, being below 16, takes the blink away again.
  ScreenTextColor(20);
  EXPECT_EQ(TextScreen.textAttr, 0x84);
  ScreenTextBackground(6);
  EXPECT_EQ(TextScreen.textAttr, 0xE4);
  ScreenTextColor(9);
  EXPECT_EQ(TextScreen.textAttr, 0x69);
}

TEST_F(TextScreenTest, WrapsAtTheWindowsRightEdgeToItsLeftEdge) {
  ScreenWindow(10, 5, 14, 8);
  ScreenWrite("abcdefg");
  EXPECT_EQ(Row(5, 9, 15), " abcde ");
  EXPECT_EQ(Row(6, 9, 15), " fg    ");
  // Column 12 of the screen is column 12 - 10 + 1 = 3 of the window.
  EXPECT_EQ(TextScreen.cursorColumn, 12);
  EXPECT_EQ(ScreenWhereX(), 3);
  EXPECT_EQ(ScreenWhereY(), 2);
}

TEST_F(TextScreenTest, ScrollsOnlyInsideTheWindow) {
  FillRows('A', false);
  ScreenWindow(10, 5, 14, 7);
  ScreenTextBackground(2);
  ScreenGotoXY(1, 3);
  // Window row 3 is screen row 7, where xy replaces two of the five Gs. The line end then scrolls:
  // F moves up to row 5, xyGGG to row 6, and row 7 is blanked in the current colours, 27h.
  ScreenWriteLn("xy");
  EXPECT_EQ(Row(4, 9, 15), "DDDDDDD");
  EXPECT_EQ(Row(5, 9, 15), "EFFFFFE");
  EXPECT_EQ(Row(6, 9, 15), "FxyGGGF");
  EXPECT_EQ(Row(7, 9, 15), "G     G");
  EXPECT_EQ(Row(8, 9, 15), "HHHHHHH");
  EXPECT_EQ(ScreenCellAttr(10, 7), 0x27);
  EXPECT_EQ(ScreenCellAttr(9, 7), 0x07);
  EXPECT_EQ(ScreenWhereX(), 1);
  EXPECT_EQ(ScreenWhereY(), 3);
}

TEST_F(TextScreenTest, WritingTheWindowsLastCellScrollsIt) {
  ScreenWindow(1, 1, 80, 24);
  ScreenGotoXY(80, 24);
  ScreenWrite("Z");
  // Filling the last cell wraps at once, without waiting for another character, so the Z has
  // already moved up a row.
  EXPECT_EQ(ScreenCellChar(80, 23), 'Z');
  EXPECT_EQ(ScreenCellChar(80, 24), ' ');
  EXPECT_EQ(ScreenWhereX(), 1);
  EXPECT_EQ(ScreenWhereY(), 24);
}

TEST_F(TextScreenTest, ControlCharactersMoveTheCursorWithoutWriting) {
  bells = 0;
  ScreenBellHook = CountBell;
  ScreenWindow(11, 3, 30, 10);
  // After ab the cursor is in window column 3; two backspaces reach column 1 and the other two do
  // nothing. Backspace erases nothing, so X replaces a and b stays.
  ScreenWrite("ab\x08\x08\x08\x08X");
  EXPECT_EQ(Row(3, 10, 13), " Xb ");  // backspace stops at the window's left edge
  ScreenWrite("cd\rY");
  EXPECT_EQ(Row(3, 10, 14), " Ycd ");
  ScreenWrite("\n\x07Q");
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(Row(4, 10, 14), "  Q  ");  // line feed keeps the column
  EXPECT_EQ(ScreenCellChar(12, 4), 'Q');
}

TEST_F(TextScreenTest, GlyphWritingStoresControlCharactersInCellsAndWraps) {
  bells = 0;
  ScreenBellHook = CountBell;
  ScreenWindow(11, 3, 15, 10);
  ScreenTextColor(14);
  // The length 7 keeps the final zero byte. Five characters fill the window's first row and two go
  // on the second, leaving the cursor in column 3.
  ScreenWriteGlyphs(std::string("a\x07\x08\r\n\x1b\0", 7));
  EXPECT_EQ(bells, 0);
  EXPECT_EQ(Row(3, 11, 15), std::string("a\x07\x08\r\n"));
  EXPECT_EQ(Row(4, 11, 12), std::string("\x1b\0", 2));
  EXPECT_EQ(ScreenCellAttr(15, 3), 14);
  EXPECT_EQ(ScreenWhereX(), 3);
  EXPECT_EQ(ScreenWhereY(), 2);
}

TEST_F(TextScreenTest, BellIsSilentWithoutAHook) {
  ScreenWrite("\x07");
  EXPECT_EQ(ScreenWhereX(), 1);
  EXPECT_EQ(ScreenCellChar(1, 1), ' ');
}

TEST_F(TextScreenTest, GotoIsRelativeToTheWindowAndIgnoresPlacesOutsideIt) {
  ScreenWindow(5, 4, 20, 10);
  ScreenGotoXY(3, 2);
  EXPECT_EQ(TextScreen.cursorColumn, 7);
  EXPECT_EQ(TextScreen.cursorRow, 5);
  // The window is 16 columns by 7 rows, so 17 and 8 are one past its edges and 0 is one before
  // them.
  for (auto [x, y] : {std::pair{17, 1}, {1, 8}, {0, 1}, {1, 0}}) {
    ScreenGotoXY(x, y);
    EXPECT_EQ(ScreenWhereX(), 3);
    EXPECT_EQ(ScreenWhereY(), 2);
  }
}

TEST_F(TextScreenTest, InvalidWindowsAreIgnored) {
  ScreenWindow(2, 2, 40, 12);
  // In turn: left edge 0, left beyond right, right beyond 80, bottom beyond 25, top below bottom.
  for (auto w : {std::array{0, 1, 10, 10}, {5, 5, 4, 10}, {1, 1, 81, 25}, {1, 5, 80, 26},
                 {1, 9, 80, 8}}) {
    ScreenWindow(w[0], w[1], w[2], w[3]);
    EXPECT_EQ(TextScreen.windowLeft, 2);
    EXPECT_EQ(TextScreen.windowTop, 2);
    EXPECT_EQ(TextScreen.windowRight, 40);
    EXPECT_EQ(TextScreen.windowBottom, 12);
  }
}

TEST_F(TextScreenTest, ClearScreenAndClearToEndOfLineStayInsideTheWindow) {
  FillRows('#', true);
  ScreenWindow(3, 2, 6, 3);
  ScreenTextBackground(4);
  ScreenClrScr();
  EXPECT_EQ(Row(1, 2, 7), "######");
  EXPECT_EQ(Row(2, 2, 7), "#    #");
  EXPECT_EQ(Row(3, 2, 7), "#    #");
  EXPECT_EQ(Row(4, 2, 7), "######");
  EXPECT_EQ(ScreenCellAttr(3, 2), 0x47);
  EXPECT_EQ(TextScreen.cursorColumn, 3);
  EXPECT_EQ(TextScreen.cursorRow, 2);

  ScreenWindow(1, 1, 10, 25);
  ScreenGotoXY(4, 5);
  ScreenTextBackground(1);
  ScreenClrEol();
  // Clearing runs from the cursor's column 4 to the window's right edge at 10; column 11 lies
  // outside and keeps its mark.
  EXPECT_EQ(Row(5, 1, 11), "###       #");
  EXPECT_EQ(ScreenCellAttr(10, 5), 0x17);
  EXPECT_EQ(ScreenWhereX(), 4);
}

TEST_F(TextScreenTest, SwitchingTheTextModeResetsWindowAndColourAndClears) {
  ScreenWrite("old");
  ScreenWindow(5, 5, 10, 10);
  ScreenTextColor(12);
  const uint16_t saved = ScreenTextMode();
  // Setting the mode that is already active still resets everything; it is not skipped as no
  // change.
  ScreenSetTextMode(saved);
  EXPECT_EQ(ScreenTextMode(), kTextModeColor80);
  EXPECT_EQ(TextScreen.windowLeft, 1);
  EXPECT_EQ(TextScreen.windowBottom, kScreenRows);
  EXPECT_EQ(TextScreen.textAttr, 0x07);
  EXPECT_EQ(ScreenCellChar(1, 1), ' ');
  EXPECT_EQ(TextScreen.cursorColumn, 1);
  EXPECT_EQ(TextScreen.cursorRow, 1);
}

// Cells stored as a program writes B800h: the bottom row's last cell takes a
// character without scrolling, control characters are glyphs, the cursor stays.
TEST_F(TextScreenTest, PutTextStoresCellsWithoutMovingTheCursorOrScrolling) {
  FillRows('a', false);
  ScreenGotoXY(3, 4);
  ScreenTextColor(15);
  ScreenTextBackground(1);
  // X, the carriage return and Y take columns 78 to 80; Z would be past the edge and is dropped,
  // not wrapped.
  ScreenPutText(78, 25, "X\rYZ");
  EXPECT_EQ(Row(25, 77, 80), "yX\rY");
  EXPECT_EQ(ScreenCellAttr(80, 25), 0x1F);
  EXPECT_EQ(Row(1, 1, 1), "a");  // nothing scrolled
  EXPECT_EQ(ScreenWhereX(), 3);
  EXPECT_EQ(ScreenWhereY(), 4);
  ScreenPutText(1, 26, "Q");  // no such row
  ScreenPutText(0, 2, "Q");   // no such column
  EXPECT_EQ(Row(2, 1, 1), "b");
}

TEST_F(TextScreenTest, CopiesAWholeImageUnchanged) {
  uint8_t image[kScreenBytes];
  for (int i = 0; i < kScreenBytes; ++i) image[i] = static_cast<uint8_t>(i * 7);
  ScreenCopyImage(image);
  EXPECT_EQ(ScreenCellChar(1, 1), image[0]);
  EXPECT_EQ(ScreenCellAttr(1, 1), image[1]);
  EXPECT_EQ(ScreenCellChar(80, 25), image[kScreenBytes - 2]);
  // Row 7, column 13 is cell 6 * 80 + 12 = 492, whose attribute is byte 985.
  EXPECT_EQ(ScreenCellAttr(13, 7), image[((7 - 1) * 80 + 12) * 2 + 1]);
}

}  // namespace
