#pragma once
// Test doubles of the whole PC stand-in in one call: a fresh text screen, an
// empty scripted keyboard, the fake clock (Wednesday 2026-12-16 10:00:00.00),
// idle waits that advance the fake clock by 50 ms, the default machine
// answers, PcHalt throwing PcProgramEnded, an empty exit chain and no
// command-line parameters. Tests call it first.
#include "tests/doubles/program_end.h"
void PcTestReset();
// Idle waits that block as the host's do: each advances the fake clock by as
// long as the host's wait would block (PcIdleCurrentWaitMs), until the next
// PcTestReset.
void PcIdleTestBlockUntilDeadline();
