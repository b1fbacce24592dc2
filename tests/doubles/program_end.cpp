/*
 * Turns the end of a program into a C++ exception carrying the exit code, which the test can
 * catch.
 */
#include "tests/doubles/program_end.h"

namespace {

class ThrowingEnd : public ProgramEnd {
 public:
  [[noreturn]] void Leave(int exitCode) override { throw PcProgramEnded{exitCode}; }
};

ThrowingEnd throwingEnd;

}  // namespace

void ProgramTestReset() { PcBeginRun(&throwingEnd); }

void PcSetHaltThrows(bool throws) { PcBeginRun(throws ? &throwingEnd : nullptr); }
