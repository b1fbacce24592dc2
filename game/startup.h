#pragma once
// The door game's program: command line check, door start-up, settings,
// maintenance wait, data files, player name and date, then the menu.

// Returns the exit code should the menu ever return.
int QuizAlmaMain();
