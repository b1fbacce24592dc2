#pragma once
// A whole stored text screen: 25 rows of 80 cells, character then attribute.
#include <cstdint>

struct ScreenImage {
  uint8_t bytes[4000];
};
static_assert(sizeof(ScreenImage) == 4000);

// Clears the screen to black and copies the image unchanged into screen memory.
void ShowScreenImage(const ScreenImage& image);
