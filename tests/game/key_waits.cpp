/*
 * Queues a test's steps and runs one per idle wait: WhenWaiting fills the queue and installs the
 * idle handler, which moves the clock on and runs the front step.
 */
#include "tests/game/key_waits.h"

#include <deque>

#include <gtest/gtest.h>

#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/program.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/scripted_idle.h"

namespace {

std::deque<std::function<void()>> pendingSteps;

void RunNextStep() {
  ClockTestAdvance(50);
  if (pendingSteps.empty()) {
    ADD_FAILURE() << "the game waits for a key that the test does not give";
    PcHalt(kStuckExitCode);
  }
  // The step leaves the queue before it runs, so WaitingStepsLeft called inside a step does not
  // count it.
  std::function<void()> step = std::move(pendingSteps.front());
  pendingSteps.pop_front();
  step();
}

}  // namespace

void WhenWaiting(std::vector<std::function<void()>> steps) {
  pendingSteps.assign(steps.begin(), steps.end());
  PcIdleTestSetHandler(RunNextStep);
}

size_t WaitingStepsLeft() { return pendingSteps.size(); }
