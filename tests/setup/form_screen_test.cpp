// The stored form screen, cell by cell where the layout is fixed.
#include "setup/form_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Columns and rows count from 1, with 80 cells to a row and two bytes to a cell, the character
// first and its attribute next. Column 3 of row 2 is cell 82, so its bytes are at 164 and 165.
// Nothing checks the range; callers stay within the screen.
uint8_t Char(int column, int row) { return kFormScreen.bytes[((row - 1) * 80 + column - 1) * 2]; }
uint8_t Attr(int column, int row) { return kFormScreen.bytes[((row - 1) * 80 + column - 1) * 2 + 1]; }
std::string Text(int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += char(Char(column + i, row));
  return text;
}

TEST(FormScreen, TitleIsCentredWithRedAsterisksAndYellowWords) {
  const std::string title = "** Quiz Almanac v1.2 Setup Program **";
  // The title has 37 characters, which leaves 21 blank columns before it and puts its start at
  // column 22.
  const int left = 1 + (80 - int(title.size())) / 2;
  EXPECT_EQ(Text(left, 1, int(title.size())), title);
  EXPECT_EQ(Char(left - 1, 1), ' ');
  for (int column : {left, left + 1, left + 35, left + 36}) EXPECT_EQ(Attr(column, 1), 0x0C) << column;
  // Samples the first letters of "Quiz" and "Almanac" and the last one of "Program", at offsets 3,
  // 8 and 33.
  for (int column : {left + 3, left + 8, left + 34 - 1}) EXPECT_EQ(Attr(column, 1), 0x0E) << column;
}

struct Cell {
  int column, row;
  uint8_t ch, attr;
};

TEST(FormScreen, PanelsHaveLightTopLeftEdgesBlackBottomRightEdgesAndShadows) {
  // Attribute 7Fh is bright white on grey for the lit edges, 70h black on grey for the dark ones
  // and 08h dark grey on black for the shadow. The form panel reaches column 79, and column 80
  // beside it stays plain, so its shadow shows only below, from column 2 on. The hint panel has
  // both: column 66 starts with a lower half block, and row 22 is made of upper half blocks, each
  // set one cell in from the panel's corner.
  const Cell cells[] = {
      // form panel, columns 1 to 79, rows 2 to 15
      {1, 2, 218, 0x7F}, {2, 2, 196, 0x7F}, {78, 2, 196, 0x7F}, {79, 2, 191, 0x70},
      {1, 8, 179, 0x7F}, {79, 8, 179, 0x70}, {1, 15, 192, 0x7F}, {40, 15, 196, 0x70},
      {79, 15, 217, 0x70}, {80, 2, ' ', 0x07}, {80, 8, ' ', 0x07}, {1, 16, ' ', 0x07},
      {2, 16, 223, 0x08}, {79, 16, 223, 0x08}, {80, 16, 223, 0x08},
      // hint panel, columns 17 to 65, rows 18 to 21
      {17, 18, 218, 0x7F}, {18, 18, 196, 0x7F}, {65, 18, 191, 0x70}, {17, 19, 179, 0x7F},
      {18, 19, ' ', 0x7F}, {64, 20, ' ', 0x7F}, {65, 20, 179, 0x70}, {17, 21, 192, 0x7F},
      {18, 21, 196, 0x70}, {65, 21, 217, 0x70}, {66, 18, 220, 0x08}, {66, 19, 219, 0x08},
      {66, 21, 219, 0x08}, {66, 22, 223, 0x08}, {18, 22, 223, 0x08}, {17, 22, ' ', 0x07},
      {16, 19, ' ', 0x07}, {67, 19, ' ', 0x07},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(Char(c.column, c.row), c.ch) << c.column << "," << c.row;
    EXPECT_EQ(Attr(c.column, c.row), c.attr) << c.column << "," << c.row;
  }
}

TEST(FormScreen, LabelsStandAboveWhiteOnBlackInputAreas) {
  // The input area starts on the row below its label, in the same column. "Type Of BBS:" stands at
  // column 33 of row 7, so columns 33 to 48 of row 8 are white on black.
  const struct {
    const char* label;
    int column, row, width;
  } entries[] = {
      {"Sysop's First Name:", 3, 3, 26},     {"Sysop's Last Name:", 3, 5, 26},
      {"ANSI Bulletin Path:", 3, 7, 26},     {"ASCII Bulletin Path:", 3, 9, 26},
      {"Name Of Your BBS:", 3, 11, 26},      {"Number Of Hands Per Day:", 3, 13, 2},
      {"# Of Make Up Days:", 33, 3, 2},      {"Local Monochrome:", 33, 5, 2},
      {"Type Of BBS:", 33, 7, 16},           {"Comport Specified:", 33, 9, 2},
      {"Fossil Driver:", 33, 11, 2},         {"Locked Baud Rate:", 33, 13, 7},
      {"Serial Port & IRQ #:", 55, 3, 7},    {"Maximum Time Allowed:", 55, 5, 4},
      {"Status Line Toggle:", 55, 7, 2},     {"Status Line Foreground:", 55, 9, 2},
      {"Status Line Background:", 55, 11, 2},
  };
  for (const auto& e : entries) {
    const int length = int(std::string(e.label).size());
    EXPECT_EQ(Text(e.column, e.row, length), e.label);
    for (int i = 0; i < length; ++i) EXPECT_EQ(Attr(e.column + i, e.row), 0x70) << e.label;
    for (int i = 0; i < e.width; ++i) {
      EXPECT_EQ(Char(e.column + i, e.row + 1), ' ') << e.label;
      EXPECT_EQ(Attr(e.column + i, e.row + 1), 0x0F) << e.label << " cell " << i;
    }
    // The cells just before and after the area must have the panel's own attribute, so an area
    // that is too wide or shifted fails as well as one that is too short.
    EXPECT_EQ(Attr(e.column + e.width, e.row + 1), 0x7F) << e.label << " ends";
    EXPECT_EQ(Attr(e.column - 1, e.row + 1), 0x7F) << e.label << " starts";
  }
}

TEST(FormScreen, BannerIsBlackOnGreyOnRow24) {
  std::string row;
  for (int column = 1; column <= 80; ++column) {
    row += char(Char(column, 24));
    // Only cells with a character are checked for colour, so the attribute of the blanks on this
    // row is left open.
    if (Char(column, 24) != ' ') {
      EXPECT_EQ(Attr(column, 24), 0x70) << column;
    }
  }
  EXPECT_NE(row.find("Quiz Almanac Setup"), std::string::npos) << row;
  // The loop variable is a column; the bottom row has to be blank across its full width.
  for (int row25 = 1; row25 <= 80; ++row25) EXPECT_EQ(Char(row25, 25), ' ');
}

}  // namespace
