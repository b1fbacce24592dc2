#include "topic_maker/main_menu.h"

#include <string_view>

#include "pc/text_screen.h"
#include "topic_maker/input_fields.h"
#include "topic_maker/screen_parts.h"

ScreenImage MainMenuImage() {
  ScreenImage image = ImageFramedScreen();
  ImageDrawPanel(image, RedPanel(26, 7, 55, 17));
  ImagePutText(image, 32, 8, "M A I N    M E N U", OnRed(Colour::Yellow));
  ImageDrawRule(image, 32, 9, 18, OnRed(Colour::LightGrey));
  constexpr std::string_view kWords[5] = {"Create Topic", "Topic Maker Help", "Edit Topic  ",
                                          "Delete Topic", "Exit        "};
  for (int i = 0; i < 5; ++i) {
    // The array has no closing zero, so its length is passed: i = 2 gives "3." and two spaces on
    // row 13, and the words follow four columns on.
    const char number[] = {char('1' + i), '.', ' ', ' '};
    ImagePutText(image, 31, 11 + i, std::string_view(number, 4), OnRed(Colour::Yellow));
    ImagePutText(image, 35, 11 + i, kWords[i], OnRed(Colour::White));
  }
  return image;
}

uint8_t MainMenu() {
  ShowScreenImage(MainMenuImage());
  ScreenTextColor(Colour::LightGrey);
  ScreenGotoXY(1, 25);
  return ReadMenuKey();
}
