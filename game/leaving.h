#pragma once
// The quit prompts, the game-over prompt and the exit screen.

void QuitFromQuestion();
void QuitFromTopicList();
// Shows the exit screen; the caller then ends the program with exit code 0.
void ShowExitScreen();
// ShowExitScreen, then the end of the program with exit code 0.
[[noreturn]] void LeaveGame();
void ClearQuestionPanel();
void ClearRightPanel();
