#pragma once
// The topic maker's main menu, drawn by code on a cleared black screen.
#include <cstdint>

#include "common/screen_image.h"

// The menu screen as an image: title panel, menu panel with its five choices
// and the banner.
ScreenImage MainMenuImage();
// Draws the menu and returns the key pressed.
uint8_t MainMenu();
