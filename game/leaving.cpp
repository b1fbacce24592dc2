// The ways out of the game: the two quit prompts, the game-over prompt with
// its offer of the score card, and the exit screen.
#include "game/leaving.h"

#include <string>

#include "door/console.h"
#include "door/end.h"
#include "door/session.h"
#include "game/bulletins.h"
#include "game/champions.h"
#include "game/screens.h"
#include "game/standings.h"
#include "game/state.h"

namespace {

constexpr int kPromptWidth = 17;  // "Quit Game? [Y/N]" and a blank
constexpr int kExitPauseMs = 1000;

// Yes or no; every other key is ignored.
bool ReadYesNo() {
  for (;;) {
    const uint8_t key = DoorReadKey();
    if (key == 'Y' || key == 'y') return true;
    if (key == 'N' || key == 'n') return false;
  }
}

void BlankPrompt(int row) {
  DoorGotoXY(54, row);
  DoorWrite(std::string(kPromptWidth, ' '));
}

void ClearRows(int firstRow, int lastRow, int column) {
  for (int row = firstRow; row <= lastRow; ++row) {
    DoorGotoXY(column, row);
    DoorClearEol();
  }
}

// "Quit Game? [Y/N]" at row; true when the caller confirms.
bool ConfirmQuit(int row) {
  DoorGotoXY(54, row);
  SetColors(15, 0);
  DoorWrite("Quit Game? ");
  SetColors(14, 0);
  DoorWrite("[");
  SetColors(15, 0);
  DoorWrite("Y/N");
  SetColors(14, 0);
  DoorWrite("]");
  ParkCursor();
  if (ReadYesNo()) return true;
  BlankPrompt(row);
  return false;
}

// The game-over line, the offer of the score card and its answer.
void OfferScores(int row) {
  DoorGotoXY(55, row);
  SetColors(12, 0);
  DoorWrite("-");
  SetColors(14, 0);
  DoorWrite(" Game  Over ");
  SetColors(12, 0);
  DoorWrite("-");
  DoorGotoXY(53, row + 1);
  SetColors(15, 0);
  DoorWrite("View Scores?");
  SetColors(14, 0);
  DoorWrite(" [");
  SetColors(15, 0);
  DoorWrite("Y/N");
  SetColors(14, 0);
  DoorWrite("]");
  ParkCursor();
  if (ReadYesNo()) ShowScoreCard();
}

}  // namespace

void QuitFromQuestion() {
  if (!ConfirmQuit(22)) return;
  SaveProgress();
  DoorGotoXY(46, 11);
  DoorClearEol();
  ClearQuestionPanel();
  BlankPrompt(22);
  OfferScores(14);
  WriteBulletins();
  LeaveGame();
}

void QuitFromTopicList() {
  if (!ConfirmQuit(24)) return;
  SaveProgress();
  ClearRightPanel();
  BlankPrompt(24);
  OfferScores(12);
  LeaveGame();
}

void ShowExitScreen() {
  SetColors(7, 0);
  DoorClearScreen();
  DoorGotoXY(1, 1);
  SetColors(15, 0);
  DoorWriteLn(std::string(kProgramName) + " - a new day, a new round of questions.");
  DoorGotoXY(1, 3);
  SetColors(14, 0);
  DoorWrite("Returning To ");
  SetColors(12, 0);
  DoorWrite(GameSettings.GameBbsName);
  DoorWrite("...");
  DoorDelay(kExitPauseMs);
}

void LeaveGame() {
  ShowExitScreen();
  DoorEnd(0);
}

void ClearQuestionPanel() { ClearRows(12, 20, 47); }

void ClearRightPanel() { ClearRows(6, 23, 47); }
