/*
 * Composes the fixed screens during compilation. Each builder starts from ImageFramedScreen and
 * adds its own parts, a panel before the text and fields on it, since later drawing replaces
 * earlier cells. The finished images become the constants that the header declares, and the
 * static_asserts at the end stop the build when a field no longer covers the cells that the shared
 * column constants point to.
 */
#include "topic_maker/stored_screens.h"

#include "topic_maker/screen_parts.h"

namespace {

// The heading's 20 cells are centred in the 32 inside the panel: 25 + (32 - 20) / 2 = 31, where
// the rule starts too.
constexpr ScreenImage BuildEditFunctionScreen() {
  ScreenImage image = ImageFramedScreen();
  ImageDrawPanel(image, RedPanel(24, 8, 57, 14));
  ImagePutText(image, 31, 9, "Select Edit Function", OnRed(Colour::Yellow));
  ImageDrawRule(image, 31, 10, 20, OnRed(Colour::LightGrey));
  constexpr std::string_view kWords[3] = {"Add Questions", "Edit Questions", "Return To MAIN"};
  for (int i = 0; i < 3; ++i) {
    // Three characters without a closing zero, so the view must be given its length.
    const char number[] = {char('1' + i), '.', ' '};
    ImagePutText(image, 33, 11 + i, std::string_view(number, 3), OnRed(Colour::Yellow));
    ImagePutText(image, 36, 11 + i, kWords[i], OnRed(Colour::White));
  }
  return image;
}

constexpr ScreenImage BuildMultipleChoiceEditScreen() {
  ScreenImage image = ImageFramedScreen();
  ImageDrawLinePanels(image);
  for (int i = 0; i < 4; ++i) {
    const int row = kEditRows[i];
    // Row 7 gives a panel on rows 6 to 8 and the next starts on row 10, which leaves row 9 for the
    // shadow.
    ImageDrawPanel(image, RedPanel(52, row - 1, 78, row + 1));
    const char label[] = {char('A' + i), '.'};
    ImagePutText(image, kEditChoiceLabelColumn, row, std::string_view(label, 2),
                 OnRed(Colour::Yellow));
    ImageDrawField(image, kEditChoiceColumn, row, kEditChoiceWidth);
  }
  ImageDrawOptionPrompt(image, 24, "Enter Option (1,2,3,4,A,B,C,D,Q)  =>");
  return image;
}

constexpr ScreenImage BuildTrueFalseEditScreen() {
  ScreenImage image = ImageFramedScreen();
  ImageDrawLinePanels(image);
  // The field covers columns 68 to 74, one cell more on each side than the five from
  // kTrueFalseColumn, 69 to 73.
  ImageDrawAnswerPanel(image, "5.  Answer :", 68, 7);
  ImageDrawOptionPrompt(image, 27, "Enter Option (1,2,3,4,5,Q)  =>");
  return image;
}

constexpr ScreenImage BuildFillInEditScreen() {
  ScreenImage image = ImageFramedScreen();
  ImageDrawLinePanels(image);
  ImageDrawAnswerPanel(image, "5.", kFillInColumn, kFillInWidth);
  ImageDrawOptionPrompt(image, 27, "Enter Option (1,2,3,4,5,Q)  =>");
  return image;
}

constexpr ScreenImage BuildLinesOnlyEditScreen() {
  ScreenImage image = ImageFramedScreen();
  ImageDrawLinePanels(image);
  ImageDrawOptionPrompt(image, 29, "Enter Option (1,2,3,4,Q)  =>");
  return image;
}

constexpr ScreenImage BuildAddQuestionsScreen() {
  ScreenImage image = ImageFramedScreen();
  ImageDrawPanel(image, BluePanel(20, 11, 60, 13));
  ImagePutText(image, 22, 12, "Enter Number of Questions to Add:", OnBlue(Colour::Yellow));
  // The prompt ends at column 54; the three cells 56 to 58 take the number.
  ImageDrawField(image, 56, 12, 3);
  return image;
}

// Light grey half blocks above and below the text area (rows 7 to 22).
constexpr ScreenImage BuildHelpFrameScreen() {
  ScreenImage image = ImageFramedScreen();
  ImageFill(image, 6, 6, 70, Glyph::kLowerHalf, OnBlack(Colour::LightGrey));
  ImageFill(image, 6, 23, 70, Glyph::kUpperHalf, OnBlack(Colour::LightGrey));
  return image;
}

// Columns and rows count from 1, with 80 cells a row and two bytes a cell, character first: column
// 54, row 7 is at (6 * 80 + 53) * 2 = 1066.
constexpr uint8_t CharAt(const ScreenImage& image, int column, int row) {
  return image.bytes[((row - 1) * 80 + column - 1) * 2];
}
constexpr uint8_t AttrAt(const ScreenImage& image, int column, int row) {
  return image.bytes[((row - 1) * 80 + column - 1) * 2 + 1];
}

}  // namespace

// constexpr alone would give these names internal linkage; the extern declarations in the included
// header make them visible to other files.
constexpr ScreenImage EditFunctionScreen = BuildEditFunctionScreen();
constexpr ScreenImage MultipleChoiceEditScreen = BuildMultipleChoiceEditScreen();
constexpr ScreenImage TrueFalseEditScreen = BuildTrueFalseEditScreen();
constexpr ScreenImage FillInEditScreen = BuildFillInEditScreen();
constexpr ScreenImage LinesOnlyEditScreen = BuildLinesOnlyEditScreen();
constexpr ScreenImage AddQuestionsScreen = BuildAddQuestionsScreen();
constexpr ScreenImage EditTopicListScreen = ImageTopicListScreen("Select Topic To Edit");
constexpr ScreenImage DeleteTopicListScreen = ImageTopicListScreen("Select Topic To Delete");
constexpr ScreenImage HelpFrameScreen = BuildHelpFrameScreen();

// The fields the program writes into must lie where it writes.
static_assert(AttrAt(MultipleChoiceEditScreen, kEditLineColumn + kEditLineWidth - 1, 19) ==
              kFieldAttr);
// Column 77, the last cell before the panel's right edge at 78.
static_assert(AttrAt(MultipleChoiceEditScreen, kEditChoiceColumn + kEditChoiceWidth - 1, 7) ==
              kFieldAttr);
static_assert(AttrAt(FillInEditScreen, kFillInColumn + kFillInWidth - 1, kEditAnswerRow) ==
              kFieldAttr);
static_assert(AttrAt(TrueFalseEditScreen, kTrueFalseColumn + 4, kEditAnswerRow) == kFieldAttr);
static_assert(CharAt(MultipleChoiceEditScreen, kEditChoiceLabelColumn, 7) == 'A');
static_assert(AttrAt(AddQuestionsScreen, 58, 12) == kFieldAttr);
