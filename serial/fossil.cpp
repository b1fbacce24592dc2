/*
 * Wraps the FOSSIL functions as register setups for one software interrupt. The operations address
 * the port last stored by FossilSelectPort, so that must be chosen before FossilInit and the
 * transfers that follow.
 */
#include "serial/fossil.h"

#include "pc/dos.h"
#include "pc/fossil_functions.h"

FossilDriverState FossilDriver;

namespace {


struct RateCode {
  uint32_t rate;
  uint8_t code;
};
// Bits 5-7 of the line byte; the codes repeat above 38400.
constexpr RateCode kRateCodes[] = {
    {300, 0x40},   {600, 0x60},   {1200, 0x80},  {2400, 0xA0},  {4800, 0xC0},   {9600, 0xE0},
    {19200, 0x00}, {38400, 0x20}, {57600, 0x40}, {76800, 0x60}, {115200, 0x80},
};

// Returns the registers as the driver left them, so callers can pick the status out of AH or AL.
Registers Call(FossilFunction function, uint8_t al = 0) {
  Registers regs;
  regs.setAh(static_cast<uint8_t>(function));
  regs.setAl(al);
  regs.dx = FossilDriver.port;
  Intr(kFossilInterrupt, regs);
  return regs;
}

}  // namespace

void FossilSelectPort(uint8_t fossilPort) { FossilDriver.port = fossilPort; }

uint8_t FossilLineByte(uint32_t rate) {
  for (const RateCode& entry : kRateCodes) {
    if (entry.rate == rate) return kFossilEightNoneOne | entry.code;
  }
  // An unlisted rate adds no code bits, which is the same line byte as for 19200.
  return kFossilEightNoneOne;
}

void FossilSetBaud(uint32_t rate) { Call(FossilFunction::SetRate, FossilLineByte(rate)); }

void FossilSend(uint8_t byte) { Call(FossilFunction::Transmit, byte); }

uint8_t FossilReceive() {
  // The FOSSIL receive function waits for a character, so the status is asked first to keep this
  // call from blocking.
  if (!FossilCharReady()) return 0;
  return Call(FossilFunction::Receive).al();
}

bool FossilCharReady() { return Call(FossilFunction::Status).ah() & kFossilStatusDataReady; }

bool FossilCarrier() { return Call(FossilFunction::Status).al() & kFossilModemCarrier; }

// Builds its own registers because BX has to be set as well, and the signature fills all of AX.
bool FossilInit() {
  Registers regs;
  regs.setAh(static_cast<uint8_t>(FossilFunction::Initialise));
  regs.bx = 0;
  regs.dx = FossilDriver.port;
  Intr(kFossilInterrupt, regs);
  return regs.ax == kFossilSignature;
}

void FossilDeinit() { Call(FossilFunction::Deinitialise); }

void FossilFlushOutput() { Call(FossilFunction::FlushOutput); }

void FossilPurgeOutput() { Call(FossilFunction::PurgeOutput); }

void FossilPurgeInput() { Call(FossilFunction::PurgeInput); }
