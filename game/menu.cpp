// The caller's home screen: five numbered choices, and the way into play.
#include "game/menu.h"

#include <string>

#include "door/console.h"
#include "game/admission.h"
#include "game/calendar.h"
#include "game/champions.h"
#include "game/help.h"
#include "game/leaving.h"
#include "game/play.h"
#include "game/screens.h"
#include "game/standings.h"
#include "game/state.h"
#include "game/topic_select.h"
#include "game/topics.h"

namespace {

// The box covers columns 26 to 55; the title and the items start two columns inside its left edge.
constexpr int kBoxColumn = 26;
constexpr int kBoxWidth = 30;

struct MenuItem {
  int row;
  char key;
  const char* text;
};
// Rows must lie between 10 and 17, the box's plain interior. The keys are also spelled out in
// ReadMenuChoice and GameMenu, so an added item needs all three places changed.
constexpr MenuItem kMenuItems[] = {
    {12, '1', " Play Trivia"},   {13, '2', " View Scores"},  {14, '3', " Daily Winners"},
    {15, '4', " Instructions"},  {16, '5', " Quit to BBS"},
};

// Starts from a cleared screen and relies on nothing already shown, because ReadScreenKey also
// receives it as its redraw callback.
void DrawMenu() {
  SetColors(Colour::LightGrey, Colour::Black);
  DoorClearScreen();
  DrawTitleLogo(27, 5);

  const std::string shadedRow =
      std::string{'\xB1', '\xB0'} + std::string(kBoxWidth - 4, '\xFE') + "\xB0\xB1";
  const std::string sideRow =
      std::string{'\xDE', '\xB0'} + std::string(kBoxWidth - 4, ' ') + "\xB0\xDD";
  WriteColoredAt(kBoxColumn, 8, Colour::LightGrey, Colour::Black, std::string(kBoxWidth, '\xDC'));
  WriteColoredAt(kBoxColumn, 9, Colour::LightGrey, Colour::Black, shadedRow);
  for (int row = 10; row <= 17; ++row)
    WriteColoredAt(kBoxColumn, row, Colour::LightGrey, Colour::Black, sideRow);
  WriteColoredAt(kBoxColumn, 18, Colour::LightGrey, Colour::Black, shadedRow);
  WriteColoredAt(kBoxColumn, 19, Colour::LightGrey, Colour::Black, std::string(kBoxWidth, '\xDF'));

  WriteColoredAt(kBoxColumn + 2, 10, Colour::White, Colour::Black, "     M A I N  M E N U");
  // Only the opening bracket is positioned; the key, the closing bracket and the text follow at
  // the cursor, so the order of these calls forms the line.
  for (const MenuItem& item : kMenuItems) {
    WriteColoredAt(kBoxColumn + 2, item.row, Colour::LightGrey, Colour::Black, "     [");
    WriteColored(Colour::White, Colour::Black, std::string(1, item.key));
    WriteColored(Colour::LightGrey, Colour::Black, "]");
    WriteColored(Colour::Yellow, Colour::Black, item.text);
  }
  ParkCursor();
}

// A key from "1" to "5".
uint8_t ReadMenuChoice() {
  for (;;) {
    const uint8_t key = ReadScreenKey(DrawMenu);
    if (key >= '1' && key <= '5') return key;
  }
}

[[noreturn]] void PlayTrivia() {
  const TopicFileStatus status = CheckTopicFile();
  if (status != TopicFileStatus::Ready) TopicFileError(status);
  AdmitPlayer();
  if (Game.MakeUpChosen) {
    StartChosenMakeUpDay();
  } else {
    DrawStatsScreen();
    ShowStats();
  }
  SelectTopic();
  ClearRightPanel();
  DrawTopicPanel();
  // PlayQuestions returns after a change of topic or the choice of a make-up day; the next call
  // goes on with the new topic or day.
  for (;;) PlayQuestions();
}

}  // namespace

[[noreturn]] void GameMenu() {
  for (;;) {
    DrawMenu();
    switch (ReadMenuChoice()) {
      // No break is needed, since PlayTrivia never returns; choice 5 is handled by default.
      case '1': PlayTrivia();
      case '2': ShowScoreCard(); break;
      case '3': ShowDailyChampions(); break;
      case '4': ShowHelp(); break;
      default: LeaveGame();
    }
  }
}
