// The scripted keyboard: what the test typed reaches the BIOS queue at the
// next key poll, all of it at once.
#include "tests/doubles/scripted_keyboard.h"

#include <deque>
#include <string>

namespace {

class ScriptedKeys : public KeySource {
 public:
  std::string typed;

  bool Present() const override { return true; }

  void Fill(std::deque<uint8_t>& queue) override {
    for (char c : typed) queue.push_back(static_cast<uint8_t>(c));
    typed.clear();
  }
};

ScriptedKeys scripted;

}  // namespace

void KeyboardTestType(std::string_view codes) { scripted.typed.append(codes); }

void KeyboardTestTypeExtended(uint8_t scanCode) {
  scripted.typed.push_back('\0');
  scripted.typed.push_back(static_cast<char>(scanCode));
}

void KeyboardTestReset() {
  scripted.typed.clear();
  KeyboardUseSource(&scripted);
  KeyboardSetBreakChecking(false);
}

void KeyboardTestReadTerminal() { KeyboardUseSource(nullptr); }
