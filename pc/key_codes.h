#pragma once
// DOS key codes: what the BIOS keyboard queue holds and what the door's key
// waits hand on for a caller's key alike. An ordinary key is its character
// (the control keys below among them); an extended key is KeyCode::Extended
// followed by its scan code.
#include <cstdint>

namespace KeyCode {
constexpr uint8_t Extended = 0;  // first code of an extended key
constexpr uint8_t Nul = 0;       // as a byte from the line (CR NUL is one Enter)
constexpr uint8_t CtrlC = 3;     // also what the sysop's chat leaves behind
constexpr uint8_t Backspace = 8, LineFeed = 10, Enter = 13 /* CR */, CtrlZ = 26, Esc = 27;
constexpr uint8_t Del = 127;  // the DEL character, sent by terminals for Backspace
}  // namespace KeyCode

namespace Scan {
constexpr uint8_t CtrlAt = 3, ShiftTab = 15;
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65,
                  F8 = 66, F9 = 67, F10 = 68;
constexpr uint8_t ShiftF1 = 84, F11 = 133, F12 = 134;  // Shift-F1 to Shift-F10: 84-93
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79,
                  Down = 80, PgDn = 81, Ins = 82, Del = 83;
}  // namespace Scan
