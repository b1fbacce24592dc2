#pragma once
// The BIOS keyboard queue in DOS key codes: an ordinary key is its character;
// an extended key is 0 followed by its scan code (F1-F10 59-68, Up 72,
// Down 80, Left 75, Right 77, Home 71, End 79, PgUp 73, PgDn 81, Ins 82,
// Del 83).
#include <cstdint>
#include <deque>

#include "pc/key_codes.h"

bool KeyboardKeyPressed();  // a key code is waiting; consumes nothing
// False when there is no local keyboard at all (a headless screen): nothing
// typed locally will ever arrive.
bool KeyboardPresent();
uint8_t KeyboardReadKey();  // waits (idle, never spinning) for the next key code

// With break checking off (the programs' setting), Ctrl-C and Ctrl-Break are
// ordinary keys (code 3).
void KeyboardSetBreakChecking(bool on);
bool KeyboardBreakChecking();

// The DOS key codes of one key from curses (get_wch: functionKey for a
// KEY_CODE_YES answer): Enter 13, Backspace 8, Ctrl-J 10, printable
// characters in code page 437, F1-F12, Shift-F1 to Shift-F10, arrows and the
// editing keys extended. Returns how many
// codes it put into out (room for 2); 0 for a key with no DOS code.
int KeyboardMapHostKey(bool functionKey, uint32_t code, uint8_t* out);

// Where key codes come from: the host's terminal through curses unless
// another source is installed (the tests' scripted keys,
// tests/doubles/scripted_keyboard.h).
class KeySource {
 public:
  virtual ~KeySource() = default;
  // False when nothing typed will ever arrive.
  virtual bool Present() const = 0;
  // Adds the codes that have arrived to the back of the queue, without
  // waiting.
  virtual void Fill(std::deque<uint8_t>& queue) = 0;
};
// Null puts the host's keyboard back. The queue starts empty.
void KeyboardUseSource(KeySource* source);
