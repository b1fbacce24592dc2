// Every PC test double in place at once.
#include "pc/testing.h"

#include "pc/test_doubles.h"
#include "pc/text_screen.h"

void PcTestReset() {
  TerminalViewTestReset();
  ProgramTestReset();
  ScreenReset();
  ScreenBellHook = nullptr;
  KeyboardTestReset();
  ClockTestReset();
  PcIdleTestReset();
  DosTestReset();
}
