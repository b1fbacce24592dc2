// The ways out of the game: the two quit prompts, the game-over prompt with
// its offer of the score card, and the exit screen.
#include "game/leaving.h"

#include <string>

#include "door/console.h"
#include "door/exits.h"
#include "door/session.h"
#include "game/bulletins.h"
#include "game/champions.h"
#include "game/screens.h"
#include "game/standings.h"
#include "game/state.h"

namespace {

constexpr int kPromptWidth = 17;  // "Quit Game? [Y/N]" and a blank
constexpr int kExitPauseMs = 1000;

void BlankPrompt(int row) {
  DoorGotoXY(54, row);
  DoorWrite(std::string(kPromptWidth, ' '));
}

void DrawQuitPrompt(int row) {
  WriteColoredAt(54, row, Colour::White, Colour::Black, "Quit Game? ");
  WriteColored(Colour::Yellow, Colour::Black, "[");
  WriteColored(Colour::White, Colour::Black, "Y/N");
  WriteColored(Colour::Yellow, Colour::Black, "]");
  ParkCursor();
}

// "Quit Game? [Y/N]" at row; true when the caller confirms.
bool ConfirmQuit(int row, const ScreenRedraw& redrawScreen) {
  if (AskYesNo([row] { DrawQuitPrompt(row); }, redrawScreen)) return true;
  BlankPrompt(row);
  return false;
}

// What both quit prompts do to the screen after a yes.
void ClearForGameOver(int promptRow, void (*clearPanel)()) {
  ClearLineFrom(46, 11);
  clearPanel();
  BlankPrompt(promptRow);
}

// What both quit prompts do after a yes, up to the exit screen.
void EndGame(int promptRow, void (*clearPanel)(), int gameOverRow,
             const ScreenRedraw& redrawScreen) {
  SaveProgress();
  ClearForGameOver(promptRow, clearPanel);
  OfferScoreCard(gameOverRow, [&] {
    redrawScreen();
    DrawQuitPrompt(promptRow);
    ClearForGameOver(promptRow, clearPanel);
  });
}

void DrawGameOver(int row) {
  WriteColoredAt(55, row, Colour::LightRed, Colour::Black, "-");
  WriteColored(Colour::Yellow, Colour::Black, " Game  Over ");
  WriteColored(Colour::LightRed, Colour::Black, "-");
  WriteColoredAt(53, row + 1, Colour::White, Colour::Black, "View Scores?");
  WriteColored(Colour::Yellow, Colour::Black, " [");
  WriteColored(Colour::White, Colour::Black, "Y/N");
  WriteColored(Colour::Yellow, Colour::Black, "]");
  ParkCursor();
}

}  // namespace

void QuitFromQuestion(const ScreenRedraw& redrawScreen) {
  if (!ConfirmQuit(22, redrawScreen)) return;
  EndGame(22, ClearQuestionPanel, 14, redrawScreen);
  WriteBulletins();
  LeaveGame();
}

void QuitFromTopicList(const ScreenRedraw& redrawScreen) {
  if (!ConfirmQuit(24, redrawScreen)) return;
  EndGame(24, ClearRightPanel, 12, redrawScreen);
  LeaveGame();
}

void OfferScoreCard(int row, const ScreenRedraw& redrawScreen) {
  if (AskYesNo([row] { DrawGameOver(row); }, redrawScreen)) ShowScoreCard();
}

void ShowExitScreen() {
  SetColors(Colour::LightGrey, Colour::Black);
  DoorClearScreen();
  DoorGotoXY(1, 1);
  SetColors(Colour::White, Colour::Black);
  DoorWriteLn(std::string(kProgramName) + " - a new day, a new round of questions.");
  WriteColoredAt(1, 3, Colour::Yellow, Colour::Black, "Returning To ");
  WriteStoredColored(Colour::LightRed, Colour::Black, GameSettings.GameBbsName.str());
  WriteColored(Colour::LightRed, Colour::Black, "...");
  DoorDelay(kExitPauseMs);
}

void LeaveGame() {
  ShowExitScreen();
  DoorEnd(0);
}

void ClearQuestionPanel() { ClearRows(47, 12, 20); }

void ClearRightPanel() { ClearRows(47, 6, 23); }
