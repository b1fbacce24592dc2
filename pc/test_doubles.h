#pragma once
// Switches of each PC module between its host implementation and its test
// double; PcTestReset (testing.h) calls them all.

void ProgramTestReset();
void KeyboardTestReset();
void ClockTestReset();
// The host clock in a test, until the next ClockTestReset.
void ClockTestUseHost();
// Idle waits in tests do what the handler does (PcIdleTestSetHandler).
void PcIdleTestReset(void (*handler)());
// The host's own idle wait in a test (on the watched descriptors and the
// real clock), until the next PcIdleTestReset.
void PcIdleTestUseHostWait();
void TerminalViewTestReset();
void DosTestReset();
