// The stored screens and the main menu: the cells the layout names, with
// their characters, colours and shadows.
#include <gtest/gtest.h>

#include <string>

#include "topic_maker/main_menu.h"
#include "topic_maker/stored_screens.h"

namespace {

// Compares the topic maker's screen images, held in memory, with the layout cell by cell, without
// running the program. Small readers turn a 1-based column and row into an offset in the image and
// give the character, the attribute or a run of text. Tables list the texts expected on a screen
// with their colours, and ExpectTexts goes through them. Direct checks cover corners, edges,
// shadows and the cells just behind a field. The title panel and banner are checked on each screen
// in one shared list.
uint8_t Char(const ScreenImage& image, int column, int row) {
  return image.bytes[((row - 1) * 80 + column - 1) * 2];
}
// The attribute follows its character. Its high digit is the background and its low digit the
// foreground: 0x4E is yellow on red.
uint8_t Attr(const ScreenImage& image, int column, int row) {
  return image.bytes[((row - 1) * 80 + column - 1) * 2 + 1];
}
// The run should end by column 80, because a higher column reads on into the next row.
std::string Text(const ScreenImage& image, int column, int row, size_t length) {
  std::string text;
  for (size_t i = 0; i < length; ++i) text += static_cast<char>(Char(image, column + int(i), row));
  return text;
}

// The text is only pointed to. The blank strings built inside the tables live until the
// ExpectTexts call ends, which is long enough, but a table kept in a variable would be left with
// dangling pointers.
struct TextCell {
  const char* screen;
  const ScreenImage* image;
  int column, row;
  const char* text;
  uint8_t attr;  // of every cell of the text
};

// A wrong text is reported once, but a wrong colour is reported for each cell, so a field that is
// one cell too short shows exactly where.
void ExpectTexts(const std::vector<TextCell>& cells) {
  for (const TextCell& c : cells) {
    const std::string text = c.text;
    EXPECT_EQ(Text(*c.image, c.column, c.row, text.size()), text) << c.screen << " " << c.column << "," << c.row;
    for (size_t i = 0; i < text.size(); ++i)
      EXPECT_EQ(Attr(*c.image, c.column + int(i), c.row), c.attr)
          << c.screen << " '" << text << "' cell " << c.column + int(i) << "," << c.row;
  }
}

// The menu comes from a function, so its result is kept here to give the list below an address to
// point to.
const ScreenImage kMenu = MainMenuImage();

const std::vector<std::pair<const char*, const ScreenImage*>> kAllScreens = {
    {"menu", &kMenu},
    {"edit function", &EditFunctionScreen},
    {"multiple choice", &MultipleChoiceEditScreen},
    {"true or false", &TrueFalseEditScreen},
    {"fill in", &FillInEditScreen},
    {"add questions", &AddQuestionsScreen},
    {"edit list", &EditTopicListScreen},
    {"delete list", &DeleteTopicListScreen},
    {"help frame", &HelpFrameScreen},
};

// The title panel covers columns 24 to 57 and rows 2 to 4. Its top and left edges are white on
// grey and its right and bottom edges black on grey, which makes it look raised.
TEST(StoredScreens, EveryScreenHasTheTitlePanelAndTheBanner) {
  for (const auto& [name, image] : kAllScreens) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Char(*image, 24, 2), 218);
    EXPECT_EQ(Attr(*image, 24, 2), 0x7F);
    // The 32 columns between the corners are as wide as the title text checked below.
    for (int column = 25; column <= 56; ++column) {
      EXPECT_EQ(Char(*image, column, 2), 196);
      EXPECT_EQ(Attr(*image, column, 2), 0x7F);
      EXPECT_EQ(Char(*image, column, 4), 196);
      EXPECT_EQ(Attr(*image, column, 4), 0x70);
    }
    EXPECT_EQ(Char(*image, 57, 2), 191);
    EXPECT_EQ(Attr(*image, 57, 2), 0x70);
    EXPECT_EQ(Char(*image, 24, 3), 179);
    EXPECT_EQ(Attr(*image, 24, 3), 0x7F);
    EXPECT_EQ(Text(*image, 25, 3, 32), "   Quiz Almanac - Topic Maker   ");
    EXPECT_EQ(Attr(*image, 30, 3), 0x7E);
    EXPECT_EQ(Char(*image, 57, 3), 179);
    EXPECT_EQ(Attr(*image, 57, 3), 0x70);
    EXPECT_EQ(Char(*image, 24, 4), 192);
    EXPECT_EQ(Attr(*image, 24, 4), 0x7F);
    EXPECT_EQ(Char(*image, 57, 4), 217);
    EXPECT_EQ(Attr(*image, 57, 4), 0x70);
    // The shadow: a half block beside the top-right corner, full blocks, a row below.
    EXPECT_EQ(Char(*image, 58, 2), 220);
    EXPECT_EQ(Char(*image, 58, 3), 219);
    EXPECT_EQ(Char(*image, 58, 4), 219);
    EXPECT_EQ(Attr(*image, 58, 3), 0x08);
    // The shadow is moved one column to the right, so the cell under the left corner stays blank
    // and the half blocks run from 25 to 58.
    EXPECT_EQ(Char(*image, 24, 5), ' ');
    for (int column = 25; column <= 58; ++column) {
      EXPECT_EQ(Char(*image, column, 5), 223);
      EXPECT_EQ(Attr(*image, column, 5), 0x08);
    }
    // The banner is 46 cells wide; the cells on either side, 17 and 64, must have the normal
    // colour.
    for (int column = 18; column <= 63; ++column) EXPECT_EQ(Attr(*image, column, 24), 0x70) << column;
    EXPECT_EQ(Attr(*image, 17, 24), 0x07);
    EXPECT_EQ(Attr(*image, 64, 24), 0x07);
    EXPECT_NE(Text(*image, 18, 24, 46).find("Quiz Almanac"), std::string::npos);
    EXPECT_EQ(Text(*image, 1, 25, 80), std::string(80, ' '));
  }
}

TEST(StoredScreens, MainMenuPanelChoicesAndColours) {
  // A number and its blanks fill columns 31 to 34, so each choice starts in column 35. The shorter
  // choices are padded to 12 characters to check the colour behind them too.
  ExpectTexts({
      {"menu", &kMenu, 32, 8, "M A I N    M E N U", 0x4E},
      {"menu", &kMenu, 32, 9, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", 0x47},
      {"menu", &kMenu, 31, 11, "1.  ", 0x4E},
      {"menu", &kMenu, 35, 11, "Create Topic", 0x4F},
      {"menu", &kMenu, 31, 12, "2.  ", 0x4E},
      {"menu", &kMenu, 35, 12, "Topic Maker Help", 0x4F},
      {"menu", &kMenu, 35, 13, "Edit Topic  ", 0x4F},
      {"menu", &kMenu, 35, 14, "Delete Topic", 0x4F},
      {"menu", &kMenu, 31, 15, "5.  ", 0x4E},
      {"menu", &kMenu, 35, 15, "Exit        ", 0x4F},
  });
  // The panel runs from column 26 to 55 and from row 7 to 17, with a grey top left corner and
  // black right and bottom edges on red.
  EXPECT_EQ(Char(kMenu, 26, 7), 218);
  EXPECT_EQ(Attr(kMenu, 26, 7), 0x47);
  EXPECT_EQ(Char(kMenu, 55, 7), 191);
  EXPECT_EQ(Attr(kMenu, 55, 12), 0x40);
  EXPECT_EQ(Char(kMenu, 55, 17), 217);
  EXPECT_EQ(Attr(kMenu, 40, 17), 0x40);
  EXPECT_EQ(Char(kMenu, 56, 7), 220);
  EXPECT_EQ(Char(kMenu, 56, 17), 219);
  EXPECT_EQ(Char(kMenu, 27, 18), 223);
  EXPECT_EQ(Char(kMenu, 56, 18), 223);
  // As with the title panel, the shadow row starts one column in from the left corner.
  EXPECT_EQ(Char(kMenu, 26, 18), ' ');
  EXPECT_EQ(Text(kMenu, 27, 10, 28), std::string(28, ' '));
}

TEST(StoredScreens, PanelsLabelsAndFieldsWhereTheProgramWritesIntoThem) {
  const ScreenImage* mc = &MultipleChoiceEditScreen;
  const ScreenImage* tf = &TrueFalseEditScreen;
  const ScreenImage* fi = &FillInEditScreen;
  // The 0x70 runs are the fields the program writes into, and their lengths are the room it has:
  // 30 cells for a question line, 20 for a choice or fill-in answer, 7 for true or false and 3 for
  // a number of questions.
  ExpectTexts({
      {"edit function", &EditFunctionScreen, 31, 9, "Select Edit Function", 0x4E},
      {"edit function", &EditFunctionScreen, 33, 11, "1.", 0x4E},
      {"edit function", &EditFunctionScreen, 36, 11, "Add Questions", 0x4F},
      {"edit function", &EditFunctionScreen, 36, 12, "Edit Questions", 0x4F},
      {"edit function", &EditFunctionScreen, 36, 13, "Return To MAIN", 0x4F},
      {"edit function", &EditFunctionScreen, 1, 6, std::string(80, ' ').c_str(), 0x07},
      {"multiple choice", mc, 4, 7, "1. Line #1 :", 0x4E},
      {"multiple choice", mc, 4, 19, "4. Line #4 :", 0x4E},
      {"multiple choice", mc, 18, 7, std::string(30, ' ').c_str(), 0x70},
      {"multiple choice", mc, 18, 19, std::string(30, ' ').c_str(), 0x70},
      {"multiple choice", mc, 54, 7, "A.", 0x4E},
      {"multiple choice", mc, 54, 19, "D.", 0x4E},
      {"multiple choice", mc, 58, 11, std::string(20, ' ').c_str(), 0x70},
      {"multiple choice", mc, 24, 22, "Enter Option (1,2,3,4,A,B,C,D,Q)  =>", 0x0F},
      {"true or false", tf, 54, 11, "5.  Answer :", 0x4E},
      {"true or false", tf, 68, 11, "       ", 0x70},
      {"true or false", tf, 27, 22, "Enter Option (1,2,3,4,5,Q)  =>", 0x0F},
      {"fill in", fi, 54, 11, "5.", 0x4E},
      {"fill in", fi, 57, 11, std::string(20, ' ').c_str(), 0x70},
      {"fill in", fi, 27, 22, "Enter Option (1,2,3,4,5,Q)  =>", 0x0F},
      {"add questions", &AddQuestionsScreen, 22, 12, "Enter Number of Questions to Add:", 0x1E},
      {"add questions", &AddQuestionsScreen, 56, 12, "   ", 0x70},
      {"edit list", &EditTopicListScreen, 31, 8, "Select Topic To Edit", 0x4E},
      {"delete list", &DeleteTopicListScreen, 30, 8, "Select Topic To Delete", 0x4E},
  });
  // Fields end where the layout says: the cell behind each is panel again.
  EXPECT_EQ(Attr(*mc, 48, 7), 0x47);
  EXPECT_EQ(Attr(*mc, 78 - 1 + 1, 7), 0x40);  // the right edge after column 77
  EXPECT_EQ(Attr(*tf, 75, 11), 0x47);
  EXPECT_EQ(Attr(*fi, 77, 11), 0x47);
  EXPECT_EQ(Attr(AddQuestionsScreen, 59, 12), 0x17);
  // The line panels (2-49) and choice panels (52-78) with their shadows.
  for (int top : {6, 10, 14, 18}) {
    // Each panel takes three rows and its shadow a fourth. From top 6 the bottom edge is on row 8
    // and the shadow on row 9, and the next panel starts on row 10.
    EXPECT_EQ(Char(*mc, 2, top), 218) << top;
    EXPECT_EQ(Char(*mc, 49, top + 2), 217) << top;
    EXPECT_EQ(Char(*mc, 50, top), 220) << top;
    EXPECT_EQ(Char(*mc, 52, top), 218) << top;
    EXPECT_EQ(Char(*mc, 78, top), 191) << top;
    EXPECT_EQ(Char(*mc, 79, top + 1), 219) << top;
    EXPECT_EQ(Char(*mc, 53, top + 3), 223) << top;
  }
  // These two screens have one answer panel, on rows 10 to 12, in place of the four choice panels,
  // so the corner at row 6 must be blank.
  for (const ScreenImage* screen : {tf, fi}) {
    EXPECT_EQ(Char(*screen, 52, 10), 218);
    EXPECT_EQ(Char(*screen, 78, 12), 217);
    EXPECT_EQ(Char(*screen, 52, 6), ' ');
  }
  // The list panel's nine rows are empty.
  for (int row = 10; row <= 18; ++row)
    EXPECT_EQ(Text(EditTopicListScreen, 25, row, 32), std::string(32, ' ')) << row;
  // The list panel runs from row 7 to 19, which leaves rows 10 to 18 for the nine names of a page.
  EXPECT_EQ(Char(EditTopicListScreen, 24, 7), 218);
  EXPECT_EQ(Char(EditTopicListScreen, 57, 19), 217);
}

TEST(StoredScreens, HelpFrameHasTwoGreyRulesAndAnEmptyTextArea) {
  for (int row : {6, 23}) {
    EXPECT_EQ(Char(HelpFrameScreen, 5, row), ' ');
    EXPECT_EQ(Char(HelpFrameScreen, 76, row), ' ');
    for (int column = 6; column <= 75; ++column) {
      // Either half block is accepted on both rules, so this test does not fix which rule uses
      // which.
      EXPECT_TRUE(Char(HelpFrameScreen, column, row) == 220 || Char(HelpFrameScreen, column, row) == 223);
      EXPECT_EQ(Attr(HelpFrameScreen, column, row), 0x07);
    }
  }
  // These 16 rows take one page of help text, so anything drawn here would show through on short
  // pages.
  for (int row = 7; row <= 22; ++row) EXPECT_EQ(Text(HelpFrameScreen, 1, row, 80), std::string(80, ' ')) << row;
}

}  // namespace
