// The instructions viewer: QUIZALMA.HLP shown in four fixed pages, each file
// line on its own row and in its own colour.
#include "game/help.h"

#include <string>
#include <vector>

#include "files/text_file.h"
#include "door/console.h"
#include "game/screens.h"

namespace {

constexpr int kPageCount = 4;

struct HelpRow {
  int row;
  int color;
};

// Rows and colours of one page, in the order of its file lines.
std::vector<HelpRow> PageLayout(int page) {
  std::vector<HelpRow> rows;
  if (page < 4) {
    for (int row = 6; row <= 20; ++row) {
      const bool heading = row == 6 || (page == 3 && row == 15);
      rows.push_back({row, heading ? 12 : 15});
    }
  } else {
    rows = {{8, 7}, {9, 12}, {10, 14}, {11, 12}, {12, 15}, {13, 15},
            {14, 15}, {15, 15}, {16, 15}, {17, 7}};
  }
  return rows;
}

int FirstLineOfPage(int page) { return 1 + 15 * (page - 1); }

void DrawFrame() {
  DrawTitleLogo(27, 1);
  const std::string shadeRule = '\xB0' + std::string(72, '\xFE') + '\xB0';
  WriteColoredAt(4, 4, Colour::LightGrey, Colour::Black, std::string(74, '\xDC'));
  WriteColoredAt(4, 5, Colour::LightGrey, Colour::Black, shadeRule);
  WriteColoredAt(4, 21, Colour::LightGrey, Colour::Black, shadeRule);
  WriteColoredAt(4, 22, Colour::LightGrey, Colour::Black, std::string(74, '\xDF'));
}

void DrawPage(const std::vector<std::string>& lines, int page) {
  size_t line = FirstLineOfPage(page);
  for (const HelpRow& row : PageLayout(page)) {
    const std::string text = TextLine(lines, line++);
    if (!text.empty()) WriteStoredColoredAt(1, row.row, row.color, Colour::Black, text);
  }
}

void ClearPageRows() {
  ClearRows(1, 6, 20);
}

void DrawMorePrompt() {
  WriteColoredAt(34, 23, Colour::White, Colour::Black, "More ");
  WriteColored(Colour::LightGrey, Colour::Black, "[");
  WriteColored(Colour::Yellow, Colour::Black, "Y/N");
  WriteColored(Colour::LightGrey, Colour::Black, "] ?");
}

void DrawAnyKeyPrompt() {
  WriteColoredAt(32, 23, Colour::LightRed, Colour::Black, "* ");
  WriteColored(Colour::White, Colour::Black, "Press Any Key");
  WriteColored(Colour::LightRed, Colour::Black, " *");
}

// The whole screen of one page, as after a clear.
void DrawScreen(const std::vector<std::string>& lines, int page) {
  SetColors(Colour::LightGrey, Colour::Black);
  DoorClearScreen();
  DrawFrame();
  DrawPage(lines, page);
  if (page < kPageCount)
    DrawMorePrompt();
  else
    DrawAnyKeyPrompt();
}

// A key at the page's prompt.
uint8_t ReadPageKey(const std::vector<std::string>& lines, int page) {
  ParkCursor();
  return ReadScreenKey([&] {
    DrawScreen(lines, page);
    ParkCursor();
  });
}

}  // namespace

void ShowHelp() {
  SetColors(Colour::LightGrey, Colour::Black);
  DoorClearScreen();
  std::vector<std::string> lines;
  // A file that cannot be opened is the missing help file.
  if (!ReadTextLines(kHelpFileName, lines)) {
    const auto draw = [] {
      ShowMessageScreen("An Error Has Occured While Reading",
                        " The Help File. Notify Sysop That ", "     QUIZALMA.HLP Is Missing. ");
    };
    draw();
    ReadScreenKey(draw);
    return;
  }
  DrawFrame();
  for (int page = 1; page <= kPageCount; ++page) {
    if (page > 1) ClearPageRows();
    DrawPage(lines, page);
    if (page < kPageCount) {
      DrawMorePrompt();
      const uint8_t key = ReadPageKey(lines, page);
      if (key == 'N' || key == 'n') return;
    } else {
      DrawAnyKeyPrompt();
      ReadPageKey(lines, page);
    }
  }
}
