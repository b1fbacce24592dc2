// The BIOS key queue. On the host it is filled from the terminal through
// curses (keypad mode, no waiting), or from whatever other source is
// installed.
#include "pc/keyboard.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <deque>

#include "pc/cp437.h"
#include "pc/idle.h"
#include "pc/program.h"
#include "pc/terminal_view.h"

namespace {

// Keys wait in curses' own buffer while this many codes are queued, so a
// burst of typing is delayed, never lost.
constexpr size_t kQueueRoom = 32;

bool breakChecking = false;
std::deque<uint8_t> queue;

struct ExtendedKey {
  int curses;
  uint8_t scan;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {KEY_UP, Scan::Up},     {KEY_DOWN, Scan::Down},   {KEY_LEFT, Scan::Left},
    {KEY_RIGHT, Scan::Right}, {KEY_HOME, Scan::Home}, {KEY_END, Scan::End},
    {KEY_PPAGE, Scan::PgUp}, {KEY_NPAGE, Scan::PgDn}, {KEY_IC, Scan::Ins},
    {KEY_DC, Scan::Del},     {KEY_A1, Scan::Home},    {KEY_A3, Scan::PgUp},
    {KEY_C1, Scan::End},     {KEY_C3, Scan::PgDn},    {KEY_BTAB, Scan::ShiftTab},
    {KEY_F(11), Scan::F11},  {KEY_F(12), Scan::F12},
};

class HostKeys : public KeySource {
 public:
  bool Present() const override { return TerminalViewInputFd() >= 0; }

  void Fill(std::deque<uint8_t>& keys) override {
    if (TerminalViewInputFd() < 0) return;
    while (keys.size() < kQueueRoom) {
      wint_t key = 0;
      const int kind = get_wch(&key);
      if (kind == ERR) return;
      if (kind == KEY_CODE_YES && key == KEY_RESIZE) {
        TerminalViewResized();
        continue;
      }
      uint8_t codes[2];
      const int count = KeyboardMapHostKey(kind == KEY_CODE_YES, key, codes);
      for (int i = 0; i < count; ++i) keys.push_back(codes[i]);
    }
  }
};

HostKeys hostKeys;
KeySource* source = &hostKeys;

}  // namespace

int KeyboardMapHostKey(bool functionKey, uint32_t code, uint8_t* out) {
  if (functionKey) {
    if (code >= static_cast<uint32_t>(KEY_F(1)) && code <= static_cast<uint32_t>(KEY_F(10))) {
      out[0] = KeyCode::Extended;
      out[1] = static_cast<uint8_t>(Scan::F1 + (code - KEY_F(1)));
      return 2;
    }
    // Curses numbers Shift-F1 ... Shift-F10 on from F13.
    if (code >= static_cast<uint32_t>(KEY_F(13)) && code <= static_cast<uint32_t>(KEY_F(22))) {
      out[0] = KeyCode::Extended;
      out[1] = static_cast<uint8_t>(Scan::ShiftF1 + (code - KEY_F(13)));
      return 2;
    }
    if (code == KEY_ENTER) {
      out[0] = KeyCode::Enter;
      return 1;
    }
    if (code == KEY_BACKSPACE) {
      out[0] = KeyCode::Backspace;
      return 1;
    }
    for (const ExtendedKey& key : kExtendedKeys) {
      if (static_cast<uint32_t>(key.curses) == code) {
        out[0] = KeyCode::Extended;
        out[1] = key.scan;
        return 2;
      }
    }
    return 0;
  }
  switch (code) {
    case 0:  // Ctrl-@, which the BIOS gives as an extended key
      out[0] = KeyCode::Extended;
      out[1] = Scan::CtrlAt;
      return 2;
    case KeyCode::Del:
      out[0] = KeyCode::Backspace;
      return 1;
    default:
      break;
  }
  if (code < 0x20) {
    out[0] = static_cast<uint8_t>(code);
    return 1;
  }
  const int ch = UnicodeToCp437(code);
  if (ch < 0) return 0;
  out[0] = static_cast<uint8_t>(ch);
  return 1;
}

bool KeyboardKeyPressed() {
  PcCheckSignals();
  TerminalViewRefresh();
  source->Fill(queue);
  if (!queue.empty()) return true;
  PcIdleFlushOutput();
  return false;
}

bool KeyboardPresent() { return source->Present(); }

uint8_t KeyboardReadKey() {
  while (!KeyboardKeyPressed()) PcIdle();
  const uint8_t code = queue.front();
  queue.pop_front();
  return code;
}

void KeyboardSetBreakChecking(bool on) {
  breakChecking = on;
  // With checking on, Ctrl-C is the terminal's interrupt and ends the program.
  TerminalViewSetBreakKeys(on);
}

bool KeyboardBreakChecking() { return breakChecking; }

void KeyboardUseSource(KeySource* newSource) {
  source = newSource ? newSource : &hostKeys;
  queue.clear();
}
