#pragma once
// The quit prompts, the game-over prompt and the exit screen.
#include "game/screens.h"

// Each prompt is drawn over a screen that redrawScreen draws again as it
// stood before the prompt, for when the sysop's chat has overwritten it.
void QuitFromQuestion(const ScreenRedraw& redrawScreen);
void QuitFromTopicList(const ScreenRedraw& redrawScreen);
// The game-over line at column 55 of row, "View Scores?" below it, and the
// score card when the caller answers yes.
void OfferScoreCard(int row, const ScreenRedraw& redrawScreen);
// Shows the exit screen; the caller then ends the program with exit code 0.
void ShowExitScreen();
// ShowExitScreen, then the end of the program with exit code 0.
[[noreturn]] void LeaveGame();
void ClearQuestionPanel();
void ClearRightPanel();
