#pragma once
// The 16 colours of the PC's text mode and the attribute byte made of them:
// foreground in bits 0-3, background in bits 4-6, blink in bit 7. A colour
// given for the foreground is 0-15, or 16-31 for the same colour blinking.
#include <cstdint>

namespace Colour {
constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6,
              LightGrey = 7, DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11,
              LightRed = 12, LightMagenta = 13, Yellow = 14, White = 15;
constexpr int Blink = 16;  // added to a foreground colour
}  // namespace Colour

constexpr uint8_t kAttrBlink = 0x80;
constexpr uint8_t kNormalAttr = 0x07;  // light grey on black, as DOS starts

constexpr uint8_t TextAttribute(int foreground, int background) {
  return uint8_t((foreground & 0x0F) | ((background & 0x07) << 4));
}
constexpr int AttrForeground(uint8_t attr) { return attr & 0x0F; }
constexpr int AttrBackground(uint8_t attr) { return (attr >> 4) & 0x07; }
constexpr bool AttrBlinks(uint8_t attr) { return (attr & kAttrBlink) != 0; }
// The attribute with a new foreground (blinking for 16-31), background kept.
constexpr uint8_t AttrWithForeground(uint8_t attr, int color) {
  return uint8_t((attr & 0x70) | (color & 0x0F) | ((color & 0xF0) ? kAttrBlink : 0));
}
// The attribute with a new background (0-7), foreground and blink kept.
constexpr uint8_t AttrWithBackground(uint8_t attr, int color) {
  return uint8_t((attr & 0x8F) | ((color & 0x07) << 4));
}
