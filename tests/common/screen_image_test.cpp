/*
 * Checks that showing an image replaces the whole video memory byte for byte, whatever was set
 * before.
 */
#include "common/screen_image.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pc/text_screen.h"
#include "tests/doubles/pc_testing.h"

namespace {
TEST(ScreenImage, ReplacesTheWholeScreenWithTheImageBytes) {
  PcTestReset();
  // A small window and a colour are left active, since neither may limit the image.
  ScreenWindow(10, 5, 40, 12);
  ScreenTextBackground(4);
  ScreenWrite("old text");
  ScreenImage image;
  for (size_t i = 0; i < sizeof image.bytes; ++i) image.bytes[i] = uint8_t(i * 7 + 3);
  ShowScreenImage(image);
  EXPECT_EQ(std::memcmp(TextScreen.video, image.bytes, sizeof image.bytes), 0);
  EXPECT_EQ(TextScreen.textAttr & 0x70, 0);  // later clears are black
}
}  // namespace
