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
  // With interrupts disabled nothing follows the lines or runs in between,
  // and the card's IRQ output changes at most once during the run (the
  // transmit interrupt becomes due, or a reported line error is taken away),
  // so one settle after the run leaves the controllers as a settle after each
  // access would. Otherwise each access goes the whole way.
  if (com != 0 && count > 0 && !PcInterruptsEnabled()) {
    const uint16_t base = UartModels.port[com - 1].base;
    if (dataPort == base + UartReg::Data && statusPort == base + UartReg::Lsr) {
      const int sent = UartModelTransmitRun(com, ready, bytes, count);
      if (sent >= 0) {
        PcSerialMachineTouch();
        return sent;
      }
    }
  }
  for (int sent = 0; sent < count;) {
    PortOut(dataPort, bytes[sent++]);
    if (sent == count || !(PortIn(statusPort) & ready)) return sent;
  }
  return count;
}
