#pragma once
// Switches of each PC module between its host implementation and its test
// double; PcTestReset (testing.h) calls them all.

void TerminalViewTestReset();
void DosTestReset();
