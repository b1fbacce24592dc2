#pragma once
// The parts every screen of the topic maker is made of, as constexpr drawing
// on a ScreenImage: the title panel at the top, the product banner on row 24
// and the panels of the question edit screens. The stored screens are built
// from them at compile time, the main menu at run time.
#include <string_view>

#include "common/screen_drawing.h"

constexpr std::string_view kTitleText = "   Quiz Almanac - Topic Maker   ";
constexpr std::string_view kBannerText = "Quiz Almanac Topic Maker - the sysop's editor";
static_assert(kTitleText.size() == 32);
static_assert(kBannerText.size() <= 46);  // columns 18 to 63

// Title panel, columns 24 to 57, rows 2 to 4, its shadow on column 58 and row 5.
constexpr void ImageDrawTitle(ScreenImage& image) {
  ImageDrawPanel(image, {24, 2, 57, 4, Colour::White, Colour::LightGrey});
  ImagePutText(image, 25, 3, kTitleText, TextAttribute(Colour::Yellow, Colour::LightGrey));
}

// The banner fills columns 18 to 63 of row 24, the text centred in it.
constexpr void ImageDrawBanner(ScreenImage& image) {
  const uint8_t attr = TextAttribute(Colour::Black, Colour::LightGrey);
  ImageFill(image, 18, 24, 46, ' ', attr);
  ImagePutText(image, 18 + int(46 - kBannerText.size()) / 2, 24, kBannerText, attr);
}

// A blank screen with the title panel and the banner: what every screen starts from.
constexpr ScreenImage ImageFramedScreen() {
  ScreenImage image = BlankScreenImage();
  ImageDrawTitle(image);
  ImageDrawBanner(image);
  return image;
}

constexpr uint8_t OnRed(int foreground) { return TextAttribute(foreground, Colour::Red); }
constexpr uint8_t OnBlue(int foreground) { return TextAttribute(foreground, Colour::Blue); }
constexpr uint8_t OnBlack(int foreground) { return TextAttribute(foreground, Colour::Black); }

// A red panel of the screens, light grey edges on red.
constexpr PanelBox RedPanel(int left, int top, int right, int bottom) {
  return {left, top, right, bottom, Colour::LightGrey, Colour::Red};
}
constexpr PanelBox BluePanel(int left, int top, int right, int bottom) {
  return {left, top, right, bottom, Colour::LightGrey, Colour::Blue};
}

// The middle rows of the four question line panels of the edit screens and
// of the choice panels beside them.
constexpr int kEditRows[4] = {7, 11, 15, 19};
constexpr int kEditLineColumn = 18, kEditLineWidth = 30;
constexpr int kEditChoiceColumn = 58, kEditChoiceWidth = 20, kEditChoiceLabelColumn = 54;
constexpr int kEditAnswerRow = 11;
constexpr int kTrueFalseColumn = 69, kFillInColumn = 57, kFillInWidth = 20;

// Panels at columns 2 to 49 labelled "1. Line #1 :" to "4. Line #4 :", each with
// a 30-cell field at columns 18 to 47 on its middle row.
constexpr void ImageDrawLinePanels(ScreenImage& image) {
  for (int i = 0; i < 4; ++i) {
    const int row = kEditRows[i];
    ImageDrawPanel(image, RedPanel(2, row - 1, 49, row + 1));
    const char label[] = {char('1' + i), '.', ' ', 'L', 'i', 'n', 'e', ' ', '#', char('1' + i),
                          ' ', ':'};
    ImagePutText(image, 4, row, std::string_view(label, sizeof label), OnRed(Colour::Yellow));
    ImageDrawField(image, kEditLineColumn, row, kEditLineWidth);
  }
}

// The answer panel of kinds 2 and 3: columns 52 to 78, rows 10 to 12.
constexpr void ImageDrawAnswerPanel(ScreenImage& image, std::string_view label, int fieldColumn,
                                    int fieldWidth) {
  ImageDrawPanel(image, RedPanel(52, 10, 78, 12));
  ImagePutText(image, kEditChoiceLabelColumn, kEditAnswerRow, label, OnRed(Colour::Yellow));
  ImageDrawField(image, fieldColumn, kEditAnswerRow, fieldWidth);
}

constexpr void ImageDrawOptionPrompt(ScreenImage& image, int column, std::string_view prompt) {
  ImagePutText(image, column, 22, prompt, OnBlack(Colour::White));
}

// The red picker panel at columns 24 to 57, rows 7 to 19: heading, rule and
// nine empty list rows (10 to 18).
constexpr ScreenImage ImageTopicListScreen(std::string_view heading) {
  ScreenImage image = ImageFramedScreen();
  ImageDrawPanel(image, RedPanel(24, 7, 57, 19));
  const int column = 25 + int(32 - heading.size()) / 2;
  ImagePutText(image, column, 8, heading, OnRed(Colour::Yellow));
  ImageDrawRule(image, column, 9, int(heading.size()), OnRed(Colour::LightGrey));
  return image;
}
