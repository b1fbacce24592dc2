#pragma once
// Steps that run while the game waits for a key that has not been typed: each
// idle wait of the door's key wait runs the next step (which may look at the
// screen and type keys). A wait with no step left fails the test and ends
// the program with kStuckExitCode, so a test never hangs in a prompt.
#include <functional>
#include <vector>

constexpr int kStuckExitCode = 99;

void WhenWaiting(std::vector<std::function<void()>> steps);
// The steps not yet run.
size_t WaitingStepsLeft();
