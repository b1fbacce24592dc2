#pragma once
// Where the serial cards are: the UART base address and IRQ of ports 1-4.
#include <cstdint>

struct PortTable {
  uint16_t base[4];  // ports 1-4
  uint8_t irq[4];
};

constexpr PortTable kStandardPortTable = {{0x3F8, 0x2F8, 0x3E8, 0x2E8}, {4, 3, 4, 3}};
