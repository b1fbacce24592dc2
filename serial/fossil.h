#pragma once
// The serial line through a resident FOSSIL driver: each operation is one or
// two interrupt 14h calls with AH = the function and DX = the FOSSIL port
// number (0 for port 1).
#include <cstdint>

struct FossilDriverState {
  uint8_t port = 0;  // the FOSSIL port number of the line in use
};
extern FossilDriverState FossilDriver;

void FossilSelectPort(uint8_t fossilPort);

void FossilSetBaud(uint32_t rate);
void FossilSend(uint8_t byte);
uint8_t FossilReceive();  // 0 when nothing waits
bool FossilCharReady();
bool FossilCarrier();
bool FossilInit();  // true when the driver answers with its signature
void FossilDeinit();
void FossilFlushOutput();
void FossilPurgeOutput();
void FossilPurgeInput();

// AL of the rate call: 8 data bits, no parity, 1 stop bit and the rate code.
uint8_t FossilLineByte(uint32_t rate);
