// Every PC test double in place at once.
#include "tests/doubles/pc_testing.h"

#include "pc/clock.h"
#include "pc/event_log.h"
#include "pc/idle.h"
#include "pc/terminal_view.h"
#include "pc/text_screen.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/interrupt_log.h"
#include "tests/doubles/program_end.h"
#include "tests/doubles/scripted_idle.h"
#include "tests/doubles/scripted_keyboard.h"

namespace {
void AdvanceFakeClockOneSlice() { ClockTestAdvance(kPcIdleSliceMs); }
// The length is asked for at each wait, so every advance matches the wait then under way.
void AdvanceFakeClockToTheDeadline() { ClockTestAdvance(PcIdleCurrentWaitMs()); }

// Headless, the host log on, Ctrl-C an ordinary key.
void TerminalViewTestReset() {
  TerminalViewClose();
  HostLogSetEnabled(true);
  TerminalViewSetBreakKeys(false);
}
}  // namespace

void PcTestReset() {
  TerminalViewTestReset();
  EventLogReset();
  ProgramTestReset();
  ScreenReset();
  // Drops a hook that an earlier test may have left behind.
  ScreenBellHook = nullptr;
  KeyboardTestReset();
  ClockTestReset();
  // Sets both the wait and its handler, which also undoes PcIdleTestUseHostWait and
  // PcIdleTestBlockUntilDeadline.
  PcIdleTestReset(AdvanceFakeClockOneSlice);
  DosTestReset();
}

// Changes the handler alone, so the scripted wait must already be in place from PcTestReset.
void PcIdleTestBlockUntilDeadline() { PcIdleTestSetHandler(AdvanceFakeClockToTheDeadline); }
