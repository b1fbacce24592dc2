#include "pc/port_io.h"

#include "pc/interrupts.h"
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

int PortOutWhileReady(uint16_t dataPort, uint16_t statusPort, uint8_t ready, const uint8_t* bytes, int count) {
  int com = PicClaims(dataPort) || PicClaims(statusPort) ? 0 : UartModelAt(dataPort);
  // The registers are found once only while no handler can run in between
  // (none moves a card); otherwise each access goes the whole way.
  if (com == 0 || UartModelAt(statusPort) != com || PcInterruptsEnabled()) {
    for (int sent = 0; sent < count;) {
      PortOut(dataPort, bytes[sent++]);
      if (sent == count || !(PortIn(statusPort) & ready)) return sent;
    }
    return count;
  }
  const uint16_t base = UartModels.port[com - 1].base;
  const uint8_t data = dataPort - base, status = statusPort - base;
  for (int sent = 0; sent < count;) {
    UartModelWrite(com, data, bytes[sent++]);
    PcSerialMachineTouch();
    if (sent == count) return sent;
    uint8_t value = UartModelRead(com, status);
    PcSerialMachineTouch();
    if (!(value & ready)) return sent;
  }
  return count;
}
