/*
 * Checks the drawing of panels, fields and text into a screen image, which holds 80 by 25 cells of
 * two bytes, character then attribute. The panel is drawn once at compile time and shared by the
 * first two tests; the last one draws at the screen's edges, where cells outside the image must be
 * dropped.
 */
#include "common/screen_drawing.h"

#include <gtest/gtest.h>

namespace {
uint8_t Char(const ScreenImage& image, int column, int row) {
  // Columns and rows count from 1: column 56, row 12 is cell 11 * 80 + 55 = 935, at byte 1870.
  return image.bytes[((row - 1) * 80 + column - 1) * 2];
}
uint8_t Attr(const ScreenImage& image, int column, int row) {
  return image.bytes[((row - 1) * 80 + column - 1) * 2 + 1];
}

// Built at compile time, as the stored screens are.
constexpr ScreenImage kRedPanel = [] {
  ScreenImage image = BlankScreenImage();
  ImageDrawPanel(image, {26, 7, 55, 17, 7, 4});
  ImageDrawField(image, 30, 10, 3);
  return image;
}();

TEST(ScreenDrawing, PanelEdgesAreLightTopLeftAndBlackBottomRight) {
  // An attribute is background * 16 + foreground, so 0x47 is light grey on red and 0x40 black on
  // red. The field of width 3 covers columns 30 to 32, and column 33 is panel again.
  struct Cell {
    int column, row;
    uint8_t ch, attr;
  } const cells[] = {
      {26, 7, 218, 0x47},  {27, 7, 196, 0x47},  {54, 7, 196, 0x47},  {55, 7, 191, 0x40},
      {26, 8, 179, 0x47},  {27, 8, ' ', 0x47},  {55, 8, 179, 0x40},  {26, 17, 192, 0x47},
      {27, 17, 196, 0x40}, {55, 17, 217, 0x40}, {30, 10, ' ', 0x70}, {32, 10, ' ', 0x70},
      {33, 10, ' ', 0x47},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(Char(kRedPanel, c.column, c.row), c.ch) << c.column << "," << c.row;
    EXPECT_EQ(Attr(kRedPanel, c.column, c.row), c.attr) << c.column << "," << c.row;
  }
}

TEST(ScreenDrawing, ShadowFollowsThePanelOneColumnToTheRight) {
  // The lower half block starts the shadow half a row below the panel's top edge.
  EXPECT_EQ(Char(kRedPanel, 56, 7), 220);
  for (int row = 8; row <= 17; ++row) EXPECT_EQ(Char(kRedPanel, 56, row), 219) << row;
  for (int column = 27; column <= 56; ++column) {
    EXPECT_EQ(Char(kRedPanel, column, 18), 223) << column;
    EXPECT_EQ(Attr(kRedPanel, column, 18), 0x08) << column;
  }
  // The bottom shadow begins one column in from the panel's left edge.
  EXPECT_EQ(Char(kRedPanel, 26, 18), ' ');
  EXPECT_EQ(Char(kRedPanel, 57, 7), ' ');
  EXPECT_EQ(Attr(kRedPanel, 56, 12), 0x08);
}

TEST(ScreenDrawing, BottomOnlyShadowAndCellsOffTheScreenAreSkipped) {
  ScreenImage image = BlankScreenImage();
  ImageDrawPanel(image, {1, 2, 79, 15, 15, 7, PanelShadow::kBottomOnly});
  // The panel ends at column 79, so a shadow on the right would show in column 80.
  EXPECT_EQ(Char(image, 80, 2), ' ');
  EXPECT_EQ(Char(image, 80, 8), ' ');
  EXPECT_EQ(Char(image, 2, 16), 223);
  EXPECT_EQ(Char(image, 80, 16), 223);
  EXPECT_EQ(Char(image, 1, 16), ' ');
  ImagePutText(image, 78, 25, "abcdef", 0x1F);  // runs off the last row: no write past the end
  EXPECT_EQ(Char(image, 80, 25), 'c');
}
}  // namespace
