#pragma once
// The game's main menu.

// Ends the program (the caller quits, or play ends the visit).
[[noreturn]] void GameMenu();
