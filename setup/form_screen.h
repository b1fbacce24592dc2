/*
 * Holds the form as compile-time data keyed by entry number: the same number picks the row in
 * kFormEntries, the hint in kHints and the typed answer in SetupForm, so all three must keep the
 * same order. BuildFormScreen draws the panels, labels and input areas into kFormScreen, while
 * FormEntryAt and HintAt serve the program as it asks each question. LabelsFit and HintsFit run in
 * static assertions, so text too wide for its place stops the build.
 */
#pragma once
// The setup form: where each of the seventeen entries stands and what it
// accepts, the hints shown below it, and the stored form screen, built at
// compile time from those tables with the shared panel look.
#include <cstdint>
#include <string_view>

#include "common/screen_drawing.h"

constexpr int kEntryCount = 17;
// One past the last entry: it has a hint but no row in kFormEntries, so it is valid for HintAt and
// not for FormEntryAt.
constexpr int kConfirmHint = 18;

// Entry numbers, in the order the form asks them.
namespace Entry {
constexpr int SysopFirstName = 1, SysopLastName = 2, AnsiBulletin = 3, AsciiBulletin = 4,
              BbsName = 5, QuestionsPerDay = 6, MakeUpDays = 7, LocalMono = 8, BbsType = 9,
              ComPort = 10, Fossil = 11, LockedBaud = 12, SerialPort = 13, MaxTime = 14,
              StatusLine = 15, StatusForeground = 16, StatusBackground = 17;
}  // namespace Entry

enum class EntryKind { Text, OneKey, Number };

// NumberEntry and OneKeyEntry blank two cells whatever areaWidth says, so entries of those kinds
// have areaWidth 2. A number's limit of 3 lets a third digit land past the area; NumberEntry
// restores that cell before asking again.
struct FormEntry {
  std::string_view label;  // on the row above the input area
  EntryKind kind;
  int column, row;        // start of the input area
  int limit;              // characters taken
  int areaWidth;          // white-on-black cells of the input area
  std::string_view keys;  // one-key entries: the keys accepted
  int low = 0, high = 0;  // number entries: the range of the whole number
};

// Rows stand in the order of the Entry numbers. Leaving one out would still compile, as the array
// is then padded with an empty entry.
constexpr FormEntry kFormEntries[kEntryCount] = {
    {"Sysop's First Name:", EntryKind::Text, 3, 4, 26, 26, {}},
    {"Sysop's Last Name:", EntryKind::Text, 3, 6, 26, 26, {}},
    {"ANSI Bulletin Path:", EntryKind::Text, 3, 8, 26, 26, {}},
    {"ASCII Bulletin Path:", EntryKind::Text, 3, 10, 26, 26, {}},
    {"Name Of Your BBS:", EntryKind::Text, 3, 12, 26, 26, {}},
    {"Number Of Hands Per Day:", EntryKind::Number, 3, 14, 3, 2, {}, 10, 40},
    {"# Of Make Up Days:", EntryKind::OneKey, 33, 4, 1, 2, "012345"},
    {"Local Monochrome:", EntryKind::OneKey, 33, 6, 1, 2, "YyNn"},
    {"Type Of BBS:", EntryKind::Text, 33, 8, 16, 16, {}},
    {"Comport Specified:", EntryKind::OneKey, 33, 10, 1, 2, "01234"},
    {"Fossil Driver:", EntryKind::OneKey, 33, 12, 1, 2, "YyNnXx"},
    {"Locked Baud Rate:", EntryKind::Text, 33, 14, 6, 7, {}},
    {"Serial Port & IRQ #:", EntryKind::Text, 55, 4, 8, 7, {}},
    {"Maximum Time Allowed:", EntryKind::Text, 55, 6, 4, 4, {}},
    {"Status Line Toggle:", EntryKind::OneKey, 55, 8, 1, 2, "YyNn"},
    {"Status Line Foreground:", EntryKind::Number, 55, 10, 3, 2, {}, 0, 15},
    {"Status Line Background:", EntryKind::Number, 55, 12, 3, 2, {}, 0, 7},
};

constexpr const FormEntry& FormEntryAt(int number) { return kFormEntries[number - 1]; }

// Labels end before the next column of entries and inside the panel.
constexpr bool LabelsFit() {
  for (const FormEntry& entry : kFormEntries) {
    // A label may run up to the start of the next column of entries or the panel's right edge. The
    // tightest is "Status Line Foreground:", 23 characters from column 55: 55 + 23 = 78, within
    // 79.
    const int next = entry.column == 3 ? 33 : entry.column == 33 ? 55 : 79;
    if (entry.column + int(entry.label.size()) > next) return false;
  }
  return true;
}
static_assert(LabelsFit());

namespace FormColour {
// Typed text and input areas.
constexpr uint8_t Input = TextAttribute(Colour::White, Colour::Black);
constexpr uint8_t Label = TextAttribute(Colour::Black, Colour::LightGrey);
constexpr uint8_t Banner = TextAttribute(Colour::Black, Colour::LightGrey);
constexpr int Hint = Colour::White, HintYellow = Colour::Yellow, HintBackground = Colour::LightGrey;
}  // namespace FormColour

constexpr std::string_view kFormTitle = "** Quiz Almanac v1.2 Setup Program **";
// Centred by halving the free cells: 37 characters leave 43, half of that is 21, so the title
// starts in column 22.
constexpr int kFormTitleColumn = 1 + int(80 - kFormTitle.size()) / 2;
constexpr std::string_view kFormBanner = "Quiz Almanac Setup - writes QUIZALMA.CFG";
constexpr int kBannerLeft = 18, kBannerWidth = 46;
static_assert(kFormBanner.size() <= kBannerWidth);

constexpr PanelBox kFormPanel{1, 2, 79, 15, Colour::White, Colour::LightGrey,
                              PanelShadow::kBottomOnly};
constexpr PanelBox kHintPanel{17, 18, 65, 21, Colour::White, Colour::LightGrey, PanelShadow::kFull};
constexpr int kHintFirstRow = 19, kHintSecondRow = 20;

// A hint has both rows even when it uses one; column 0, the default, marks a row as empty, and
// HintsFit skips it.
struct HintLine {
  int column = 0;  // 0: the row stays empty
  std::string_view text;
  bool yellow = false;
};
struct Hint {
  HintLine first, second;
};

// Hints 1 to 17 belong to the entries, 18 to the confirmation.
constexpr Hint kHints[kConfirmHint] = {
    {{20, "         Enter Your First Name Here."}, {}},
    {{20, "         Enter Your Last Name Here."}, {}},
    {{20, "   Enter Path & Filename To ANSI Bulletin. "}, {}},
    {{20, "  Enter Path & Filename To ASCII Bulletin. "}, {}},
    {{20, "         Enter The Name Of Your BBS. "}, {20, "          Ex: Midnight Harbor BBS", true}},
    {{18, " Enter The Number Of Questions Allowed Per Day."},
     {20, "           Value Must Be 10 - 40.", true}},
    {{18, "Enter The Number Of Make Up Days Allowed Daily."},
     {20, "            Value Must Be 0 - 5.", true}},
    {{20, " Do You Want Mono Display On The Local End? "}, {20, "                  [Yes/No] ", true}},
    {{18, "CALLINFO, DOORSYS, PCB12, PCB14, PCB15, PHOENIX", true},
     {18, "          QUICK, RBBS, SPITFIRE, WWIV", true}},
    {{18, " If Your Drop File Does Not Contain The Comport"},
     {18, " (PCB12), Specify 1,2,3,4. Enter 0 If Otherwise"}},
    {{20, "  Are You Using A FOSSIL Driver? [Yes/No]"},
     {20, "       If You Are Using X00, Enter X.", true}},
    {{20, " If You Lock Your BPS Rate, Enter It Here."}, {}},
    {{20, "If You Are Using A Nonstandard IRQ, Enter The"},
     {20, "        Comport And IRQ #. Ex: 03E8 5. "}},
    {{20, "   Maximum Time Allowed For User To Play."},
     {20, "      Leave Blank For No Restriction.", true}},
    {{20, "Do You Want The Status Line Displayed [Y/N] "}, {}},
    {{20, "     Enter Status Line Foreground Color "},
     {20, "           A Value Between 0 - 15. ", true}},
    {{20, "     Enter Status Line Background Color "},
     {20, "            A Value Between 0 - 7. ", true}},
    {{20, "     Is The Above Information Correct ?"}, {}},
};

constexpr const Hint& HintAt(int number) { return kHints[number - 1]; }

// Every hint row stays inside the hint panel's frame.
constexpr bool HintsFit() {
  // The frame's own cells are excluded: between columns 17 and 65 a line has cells 18 to 64. "
  // Enter The Number Of Questions Allowed Per Day." has 47 characters from column 18, and 18 + 47
  // = 65 just passes.
  for (const Hint& hint : kHints)
    for (const HintLine& line : {hint.first, hint.second})
      if (line.column != 0 &&
          (line.column <= kHintPanel.left || line.column + int(line.text.size()) > kHintPanel.right))
        return false;
  return true;
}
static_assert(HintsFit());

// Later drawing covers earlier, so the form panel comes before the labels and input areas. Entry 1
// gives a label on row 3 and 26 blank input cells on row 4, columns 3 to 28.
constexpr ScreenImage BuildFormScreen() {
  ScreenImage image = BlankScreenImage();
  ImagePutText(image, kFormTitleColumn, 1, kFormTitle,
               TextAttribute(Colour::Yellow, Colour::Black));
  constexpr uint8_t kStars = TextAttribute(Colour::LightRed, Colour::Black);
  // The stars go over the yellow title, so they must follow it: they recolour its first two cells,
  // 22 and 23, and its last two, 57 and 58.
  ImagePutText(image, kFormTitleColumn, 1, "**", kStars);
  ImagePutText(image, kFormTitleColumn + int(kFormTitle.size()) - 2, 1, "**", kStars);
  ImageDrawPanel(image, kFormPanel);
  for (const FormEntry& entry : kFormEntries) {
    ImagePutText(image, entry.column, entry.row - 1, entry.label, FormColour::Label);
    ImageFill(image, entry.column, entry.row, entry.areaWidth, ' ', FormColour::Input);
  }
  ImageDrawPanel(image, kHintPanel);
  ImageFill(image, kBannerLeft, 24, kBannerWidth, ' ', FormColour::Banner);
  ImagePutText(image, kBannerLeft + int(kBannerWidth - kFormBanner.size()) / 2, 24, kFormBanner,
               FormColour::Banner);
  return image;
}

// One image serves every source file that includes this header. FillForm shows it at the start of
// each pass, which also wipes the answers typed over it.
inline constexpr ScreenImage kFormScreen = BuildFormScreen();
