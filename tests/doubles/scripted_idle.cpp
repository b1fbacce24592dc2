/*
 * Replaces blocking idle waits with a call to a handler, ignoring the length asked for.
 */
#include "tests/doubles/scripted_idle.h"

namespace {

class ScriptedWait : public IdleWait {
 public:
  void (*handler)() = nullptr;

  void Wait(int /*milliseconds*/) override {
    if (handler) handler();
  }
};

ScriptedWait scripted;

}  // namespace

// Leaves the wait in use alone, so it does not displace the host's.
void PcIdleTestSetHandler(void (*handler)()) { scripted.handler = handler; }

void PcIdleTestReset(void (*handler)()) {
  scripted.handler = handler;
  PcIdleUseWait(&scripted);
}

void PcIdleTestUseHostWait() { PcIdleUseWait(nullptr); }
