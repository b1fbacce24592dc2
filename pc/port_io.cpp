#include "pc/port_io.h"

#include "pc/pic.h"
#include "pc/serial_machine.h"
#include "pc/uart_model.h"

namespace {
constexpr uint8_t kFloatingBus = 0xFF;
}

uint8_t PortIn(uint16_t port) {
  uint8_t value = kFloatingBus;
  if (PicClaims(port)) {
    value = PicRead(port);
  } else if (int com = UartModelAt(port)) {
    value = UartModelRead(com, port - UartModels.port[com - 1].base);
  }
  PcSerialMachineTouch();
  return value;
}

void PortOut(uint16_t port, uint8_t value) {
  if (PicClaims(port)) {
    PicWrite(port, value);
  } else if (int com = UartModelAt(port)) {
    UartModelWrite(com, port - UartModels.port[com - 1].base, value);
  }
  PcSerialMachineTouch();
}
