#pragma once
// Test double of the local keyboard (pc/keyboard.h): key codes queued as if
// typed, extended keys as 0 + scan code. PcTestReset installs it empty.
#include <cstdint>
#include <string_view>

#include "pc/keyboard.h"

void KeyboardTestType(std::string_view codes);
void KeyboardTestTypeExtended(uint8_t scanCode);
// The scripted keyboard in place again, nothing typed, break checking off.
void KeyboardTestReset();
// Tests of the host keyboard: the queue is filled from the terminal view's
// input again, as on the host (until the next PcTestReset).
void KeyboardTestReadTerminal();
