#pragma once
// The door game's program: command line check, door start-up, settings,
// maintenance wait, data files, player name and date, then the menu.

// Returns the exit code of a start that ends before the menu (no or a missing
// configuration file); the menu itself ends the program.
int QuizAlmaMain();
