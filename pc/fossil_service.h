#pragma once
// A resident FOSSIL driver on interrupt 14h, with its own receive and
// transmit buffers over the line endpoints (DX 0-3 = COM1-COM4). Functions:
// 00h set rate and line format, 01h transmit with wait, 02h receive with
// wait, 03h status (AH: bit 0 data ready, bit 5 room in the
// transmit buffer, bit 6 transmit buffer empty; AL: bit 3 always set, bit 7
// carrier), 04h initialise (AX = 1954h, BL = highest function, BH =
// revision 5), 05h deinitialise (DTR unchanged), 08h wait until the output is
// sent, 09h purge output, 0Ah purge input. Other functions and ports it does
// not serve change nothing but the status, which shows no data and no carrier.
#include <cstdint>

#include "pc/dos.h"
#include "pc/fossil_functions.h"

constexpr int kFossilBufferSize = 4096;

struct FossilPortBuffers {
  uint8_t receive[kFossilBufferSize];
  int receiveHead, receiveCount;
  uint8_t transmit[kFossilBufferSize];
  int transmitCount;
  bool used;  // the line behind the port has been opened
};
struct FossilServiceState {
  bool resident;
  FossilPortBuffers port[4];
};
extern FossilServiceState FossilService;

// Resident, buffers empty. The serial machine installs the service on
// interrupt 14h.
void FossilServiceReset();
// Test double: "not resident" leaves every register of a 14h call unchanged.
void FossilServiceSetResident(bool resident);
void FossilServiceInterrupt(Registers& regs);
// Idle waits: queued output goes out and input is gathered.
void FossilServiceIdle();
// Hands the queued output of every port to its line.
void FossilServiceFlush();
