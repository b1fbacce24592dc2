#pragma once
// The exit code with which an operation ends the program (the test double of
// PcHalt throws), or -1 when it returns.
#include "pc/program.h"

template <typename Operation>
int ExitCodeOf(Operation operation) {
  try {
    operation();
  } catch (const PcProgramEnded& ended) {
    return ended.exitCode;
  }
  return -1;
}
