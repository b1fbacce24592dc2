#pragma once
// Drawing on a ScreenImage: text, filled cells, input fields and the panel
// look that every screen of the topic maker and the setup program shares.
// Everything is constexpr, so a stored screen is built at compile time from a
// short description instead of being kept as 4000 opaque bytes; the screens
// drawn at run time use the same operations on an image they then show.
// Positions are column,row counted from 1; cells outside the screen are skipped.
#include <cstdint>
#include <string_view>

#include "common/screen_image.h"
#include "pc/text_colours.h"

// Code page 437 box and block characters.
namespace Glyph {
constexpr uint8_t kTopLeft = 218, kTopRight = 191, kBottomLeft = 192, kBottomRight = 217;
constexpr uint8_t kHorizontal = 196, kVertical = 179;
constexpr uint8_t kLowerHalf = 220, kFullBlock = 219, kUpperHalf = 223;
}  // namespace Glyph

constexpr uint8_t kShadowAttr = TextAttribute(Colour::DarkGrey, Colour::Black);
constexpr uint8_t kFieldAttr = TextAttribute(Colour::Black, Colour::LightGrey);
// A screen cleared to black.
constexpr uint8_t kClearedAttr = TextAttribute(Colour::LightGrey, Colour::Black);

constexpr void ImagePutChar(ScreenImage& image, int column, int row, uint8_t ch, uint8_t attr) {
  if (column < 1 || column > 80 || row < 1 || row > 25) return;
  const int offset = ((row - 1) * 80 + (column - 1)) * 2;
  image.bytes[offset] = ch;
  image.bytes[offset + 1] = attr;
}

constexpr void ImageFill(ScreenImage& image, int column, int row, int count, uint8_t ch,
                         uint8_t attr) {
  for (int i = 0; i < count; ++i) ImagePutChar(image, column + i, row, ch, attr);
}

constexpr void ImagePutText(ScreenImage& image, int column, int row, std::string_view text,
                            uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i)
    ImagePutChar(image, column + int(i), row, uint8_t(text[i]), attr);
}

// Every cell blank, light grey on black.
constexpr ScreenImage BlankScreenImage() {
  ScreenImage image{};
  for (int row = 1; row <= 25; ++row) ImageFill(image, 1, row, 80, ' ', kClearedAttr);
  return image;
}

// An input field: blank cells of black on grey.
constexpr void ImageDrawField(ScreenImage& image, int column, int row, int width) {
  ImageFill(image, column, row, width, ' ', kFieldAttr);
}

enum class PanelShadow {
  kFull,        // half block beside the top-right corner, full blocks down the right, a row below
  kBottomOnly,  // only the row of upper half blocks below (a panel reaching the right edge)
  kNone,
};

struct PanelBox {
  int left, top, right, bottom;  // the frame's corners, inclusive
  int light;                     // colour of the top and left edges: 15 white or 7 light grey
  int background;                // the panel's colour: 7 grey, 4 red, 1 blue
  PanelShadow shadow = PanelShadow::kFull;
};

// A single-line box filled with blanks: the top-left corner, the top edge, the
// left edge and the bottom-left corner in the light colour, the top-right
// corner, the right edge, the bottom edge and the bottom-right corner in
// black, all on the panel's background; then its dark grey shadow, shifted one
// column to the right.
constexpr void ImageDrawPanel(ScreenImage& image, const PanelBox& box) {
  const uint8_t light = TextAttribute(box.light, box.background);
  const uint8_t dark = TextAttribute(Colour::Black, box.background);
  const int inner = box.right - box.left - 1;
  for (int row = box.top + 1; row < box.bottom; ++row) {
    ImagePutChar(image, box.left, row, Glyph::kVertical, light);
    ImageFill(image, box.left + 1, row, inner, ' ', light);
    ImagePutChar(image, box.right, row, Glyph::kVertical, dark);
  }
  ImagePutChar(image, box.left, box.top, Glyph::kTopLeft, light);
  ImageFill(image, box.left + 1, box.top, inner, Glyph::kHorizontal, light);
  ImagePutChar(image, box.right, box.top, Glyph::kTopRight, dark);
  ImagePutChar(image, box.left, box.bottom, Glyph::kBottomLeft, light);
  ImageFill(image, box.left + 1, box.bottom, inner, Glyph::kHorizontal, dark);
  ImagePutChar(image, box.right, box.bottom, Glyph::kBottomRight, dark);
  if (box.shadow == PanelShadow::kNone) return;
  if (box.shadow == PanelShadow::kFull) {
    ImagePutChar(image, box.right + 1, box.top, Glyph::kLowerHalf, kShadowAttr);
    for (int row = box.top + 1; row <= box.bottom; ++row)
      ImagePutChar(image, box.right + 1, row, Glyph::kFullBlock, kShadowAttr);
  }
  ImageFill(image, box.left + 1, box.bottom + 1, box.right - box.left + 1, Glyph::kUpperHalf,
            kShadowAttr);
}

// A horizontal rule of single lines inside a panel.
constexpr void ImageDrawRule(ScreenImage& image, int column, int row, int width, uint8_t attr) {
  ImageFill(image, column, row, width, Glyph::kHorizontal, attr);
}
