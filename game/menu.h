#pragma once
// The game's main menu.

void GameMenu();
