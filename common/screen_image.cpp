/*
 * Shows a stored screen by clearing first, then copying all its bytes.
 */
#include "common/screen_image.h"

#include "pc/text_screen.h"

static_assert(sizeof(ScreenImage) == kScreenBytes);

void ShowScreenImage(const ScreenImage& image) {
  ScreenTextBackground(0);
  ScreenClrScr();
  ScreenCopyImage(image.bytes);
}
