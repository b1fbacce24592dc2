#pragma once
// The AT's two 8259 interrupt controllers: the master at 20h/21h serves IRQ
// 0-7 and the slave at A0h/A1h IRQ 8-15 through the master's IRQ 2. Requests
// are edge-triggered: an IRQ line that rises latches a request; a request is
// presented when its mask bit is clear and no interrupt of the same or higher
// priority (lower number) is in service; it stays in service until an
// end-of-interrupt at the command port. Fixed priorities, fully nested.
// The initialisation words are not modelled: the BIOS set the controllers up
// with vectors 08h and 70h.
#include <cstdint>

#include "pc/pic_registers.h"

struct PicController {
  uint8_t mask;        // interrupt mask register, bit set = masked
  uint8_t inService;   // in-service register
  uint8_t requests;    // interrupt request register (latched edges)
  uint8_t lines;       // levels of the IRQ inputs as last seen
  bool readInService;  // the command port reads ISR (else IRR)
};
struct PicState {
  PicController master, slave;
};
extern PicState Pic;

// Power-on: every IRQ masked but the cascade, nothing requested or in service.
void PicReset();
bool PicClaims(uint16_t port);
uint8_t PicRead(uint16_t port);
void PicWrite(uint16_t port, uint8_t value);
// The levels of IRQ 0-15 (bit n = IRQ n); rising edges latch requests, a
// line that falls before it is served withdraws its request.
void PicSetLines(uint16_t lines);
// The IRQ the controllers present to the CPU, now marked in service, or -1.
int PicAcknowledge();
