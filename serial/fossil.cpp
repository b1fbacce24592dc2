#include "serial/fossil.h"

#include "pc/dos.h"

FossilDriverState FossilDriver;

namespace {

constexpr uint8_t kSerialInterrupt = 0x14;
constexpr uint8_t kSetRate = 0x00, kTransmit = 0x01, kReceive = 0x02, kStatus = 0x03,
                  kInitialise = 0x04, kDeinitialise = 0x05, kFlushOutput = 0x08,
                  kPurgeOutput = 0x09, kPurgeInput = 0x0A;
constexpr uint16_t kSignature = 0x1954;
constexpr uint8_t kEightNoneOne = 0x03;
constexpr uint8_t kDataReady = 0x01;  // AH of the status call
constexpr uint8_t kCarrier = 0x80;    // AL of the status call

struct RateCode {
  uint32_t rate;
  uint8_t code;
};
// Bits 5-7 of the line byte; the codes repeat above 38400.
constexpr RateCode kRateCodes[] = {
    {300, 0x40},   {600, 0x60},   {1200, 0x80},  {2400, 0xA0},  {4800, 0xC0},   {9600, 0xE0},
    {19200, 0x00}, {38400, 0x20}, {57600, 0x40}, {76800, 0x60}, {115200, 0x80},
};

Registers Call(uint8_t function, uint8_t al = 0) {
  Registers regs;
  regs.setAh(function);
  regs.setAl(al);
  regs.dx = FossilDriver.port;
  Intr(kSerialInterrupt, regs);
  return regs;
}

}  // namespace

void FossilSelectPort(uint8_t fossilPort) { FossilDriver.port = fossilPort; }

uint8_t FossilLineByte(uint32_t rate) {
  for (const RateCode& entry : kRateCodes) {
    if (entry.rate == rate) return kEightNoneOne | entry.code;
  }
  return kEightNoneOne;
}

void FossilSetBaud(uint32_t rate) { Call(kSetRate, FossilLineByte(rate)); }

void FossilSend(uint8_t byte) { Call(kTransmit, byte); }

uint8_t FossilReceive() {
  if (!FossilCharReady()) return 0;
  return Call(kReceive).al();
}

bool FossilCharReady() { return Call(kStatus).ah() & kDataReady; }

bool FossilCarrier() { return Call(kStatus).al() & kCarrier; }

bool FossilInit() {
  Registers regs;
  regs.setAh(kInitialise);
  regs.bx = 0;
  regs.dx = FossilDriver.port;
  Intr(kSerialInterrupt, regs);
  return regs.ax == kSignature;
}

void FossilDeinit() { Call(kDeinitialise); }

void FossilFlushOutput() { Call(kFlushOutput); }

void FossilPurgeOutput() { Call(kPurgeOutput); }

void FossilPurgeInput() { Call(kPurgeInput); }
