#pragma once
// Test double of the idle wait (pc/idle.h): each wait does what the test's
// handler does instead of blocking. PcTestReset installs it with a handler
// that advances the fake clock by one slice (kPcIdleSliceMs).
#include "pc/idle.h"

// The handler may type keys, feed the line or end the program; null makes
// idle waits do nothing but run the hooks.
void PcIdleTestSetHandler(void (*handler)());
// The scripted wait in place again, with the given handler.
void PcIdleTestReset(void (*handler)());
// The host's own idle wait in a test (on the watched descriptors and the
// real clock), until the next PcIdleTestReset.
void PcIdleTestUseHostWait();
