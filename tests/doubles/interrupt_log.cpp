/*
 * Records interrupt calls through a watcher that DosTestReset registers, and hands them out as one
 * array in call order.
 */
#include "tests/doubles/interrupt_log.h"

#include <cstddef>
#include <vector>

namespace {

// Enough for any test; the oldest half goes when it is full.
constexpr size_t kLogLimit = 1 << 16;
std::vector<PcInterruptLog> interruptLog;

void Log(uint8_t interrupt, const Registers& regs) {
  if (interruptLog.size() >= kLogLimit) {
    interruptLog.erase(interruptLog.begin(), interruptLog.begin() + kLogLimit / 2);
  }
  interruptLog.push_back(PcInterruptLog{interrupt, regs.ax});
}

}  // namespace

void PcInterruptLogClear() { interruptLog.clear(); }

const PcInterruptLog* PcInterruptLogData(int* count) {
  *count = static_cast<int>(interruptLog.size());
  // Points into the vector itself, so a later logged call or a clear can invalidate it; copy what
  // must outlast that.
  return interruptLog.data();
}

void DosTestReset() {
  Machine = PcMachine{};
  interruptLog.clear();
  PcWatchInterrupts(Log);
}
