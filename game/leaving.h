#pragma once
// The quit prompts, the game-over prompt and the exit screen.

void QuitFromQuestion();
void QuitFromTopicList();
// The game-over line at column 55 of row, "View Scores?" below it, and the
// score card when the caller answers yes.
void OfferScoreCard(int row);
// Shows the exit screen; the caller then ends the program with exit code 0.
void ShowExitScreen();
// ShowExitScreen, then the end of the program with exit code 0.
[[noreturn]] void LeaveGame();
void ClearQuestionPanel();
void ClearRightPanel();
