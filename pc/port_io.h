#pragma once
// The PC's I/O port bus: in and out reach the UART models and the two 8259
// interrupt controllers (master 20h/21h, slave A0h/A1h). A port where no
// device answers reads FFh and ignores writes.
#include <cstdint>

uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);

// A transmit loop in one call, with the same register accesses as the loop
// written out: out each byte to dataPort, and after each but the last read
// statusPort, stopping when `ready` is clear there. Returns how many bytes
// went out.
int PortOutWhileReady(uint16_t dataPort, uint16_t statusPort, uint8_t ready, const uint8_t* bytes, int count);
