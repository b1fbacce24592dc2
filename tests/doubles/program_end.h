#pragma once
// Test double of the program's end (pc/program.h): PcHalt throws
// PcProgramEnded after the exit chain and the host cleanups, so that a test
// runs a program to its end and then looks at what it left.
#include "pc/program.h"

struct PcProgramEnded {
  int exitCode;
};
// A fresh run of the program that ends by throwing (PcTestReset does it).
void ProgramTestReset();
// A fresh run as well, ending by throwing or, with false, through the
// host's end, which ends the process (for death tests).
void PcSetHaltThrows(bool throws);
