#pragma once
// Test double of the machine's answers (pc/dos.h): every interrupt number
// called is logged, in order, with AX as it was called. DosTestReset (which
// PcTestReset calls) puts back the default machine and an empty log.
#include <cstdint>

#include "pc/dos.h"

struct PcInterruptLog {
  uint8_t interrupt;
  uint16_t ax;
};
void PcInterruptLogClear();
const PcInterruptLog* PcInterruptLogData(int* count);
void DosTestReset();
