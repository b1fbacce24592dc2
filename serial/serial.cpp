#include "serial/serial.h"

#include "pc/idle.h"
#include "pc/program.h"
#include "pc/uart_model.h"
#include "serial/fossil.h"
#include "serial/uart.h"

SerialDispatchState SerialState;

namespace {
constexpr int kPollsPerIdle = 100;
bool UsingFossil() { return SerialState.driver == SerialDriverKind::Fossil; }
}  // namespace

void SerialInitialise() {
  SerialState = SerialDispatchState{};
  UartInitialise();
}

void SerialUseFossil() { SerialState.driver = SerialDriverKind::Fossil; }

void SerialUseUart() { SerialState.driver = SerialDriverKind::Uart; }

void SerialGetPortTable(PortTable& table) { table = kStandardPortTable; }

void SerialSetPortTable(const PortTable& table) {
  Uart.table = table;
  // The stand-in PC has its serial cards where the sysop's table says.
  for (int com = 1; com <= 4; ++com) {
    UartModelPlace(com, table.base[com - 1], table.irq[com - 1]);
  }
}

void SerialOpen(uint8_t port) {
  SerialState.port = port;
  if (UsingFossil()) {
    SerialState.fossilPort = port - 1;
    if (SerialState.xFossil) {
      FossilPurgeOutput();
      FossilPurgeInput();
      SerialState.opened = true;
    } else {
      FossilDeinit();  // releases a driver an earlier program left active
      SerialState.opened = FossilInit();
    }
    return;
  }
  UartCloseAll();
  SerialState.opened = UartOpen(port, SerialState.inBufferSize, SerialState.outBufferSize);
}

void SerialSetBaud(uint32_t rate) {
  if (UsingFossil()) {
    if (!SerialState.xFossil) FossilSetBaud(rate);
    return;
  }
  UartSetParams(SerialState.port, rate, 8, 'N', 1);
}

void SerialSendChar(uint8_t byte) {
  if (UsingFossil()) {
    FossilSend(byte);
    return;
  }
  uint8_t port = SerialState.port;
  int polls = 0;
  while (UartCtsLow(port) || UartTransmitterBusy(port)) {
    if (!UartCarrier(port)) PcHalt(0);
    if (++polls % kPollsPerIdle == 0) PcIdle();
  }
  UartWriteChar(port, byte);
}

uint8_t SerialReceiveChar() {
  return UsingFossil() ? FossilReceive() : UartReadChar(SerialState.port);
}

bool SerialCharReady() {
  if (UsingFossil()) return FossilCharReady();
  uint8_t port = SerialState.port;
  if (port < 1 || port > 4 || !Uart.port[port - 1].open) return false;
  return !(Uart.port[port - 1].status & UartStatus::ReceiveEmpty);
}

bool SerialCarrier() { return UsingFossil() ? FossilCarrier() : UartCarrier(SerialState.port); }

void SerialFlush() {
  if (UsingFossil()) {
    FossilFlushOutput();
  } else {
    UartDrain(SerialState.port);
  }
}

void SerialClose(uint8_t port) {
  if (UsingFossil()) {
    FossilDeinit();
  } else {
    UartClose(port);
  }
}
