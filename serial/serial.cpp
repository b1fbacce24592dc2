#include "serial/serial.h"

#include "common/idle_poll_counter.h"
#include "pc/idle.h"
#include "pc/serial_machine.h"
#include "serial/fossil.h"
#include "serial/uart.h"

SerialDispatchState SerialState;

namespace {
// No descriptor tells when the line has taken output or CTS has risen, so
// these waits end after this long at most.
constexpr int kOutputWaitMs = 50;
bool UsingFossil() { return SerialState.driver == SerialDriverKind::Fossil; }
// Until the UART may take the next byte: CTS up and the holding register
// empty. False when the carrier is lost meanwhile.
bool WaitToSend(uint8_t port) {
  IdlePollCounter idle;
  while (UartCtsLow(port) || UartTransmitterBusy(port)) {
    if (!UartCarrier(port)) return false;
    if (idle.Missed()) PcIdleAtMost(kOutputWaitMs);
  }
  return true;
}

}  // namespace

void SerialInitialise() {
  SerialState = SerialDispatchState{};
  FossilSelectPort(0);
  UartInitialise();
}

void SerialUseFossil() { SerialState.driver = SerialDriverKind::Fossil; }

void SerialUseUart() { SerialState.driver = SerialDriverKind::Uart; }

void SerialSetXFossil(bool on) { SerialState.xFossil = on; }

void SerialGetPortTable(PortTable& table) { table = kStandardPortTable; }

void SerialSetPortTable(const PortTable& table) { UartSetPortTable(table); }

void SerialOpen(uint8_t port) {
  SerialState.port = port;
  if (UsingFossil()) {
    FossilSelectPort(port - 1);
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

bool SerialSendChar(uint8_t byte) {
  if (UsingFossil()) {
    FossilSend(byte);
    return true;
  }
  if (!WaitToSend(SerialState.port)) return false;
  UartWriteChar(SerialState.port, byte);
  return true;
}

// The hold ends however the sending ends. Clear-to-send is waited for once
// for the run.
bool SerialSendText(std::string_view bytes) {
  struct Held {
    Held() { PcSerialMachineHold(); }
    ~Held() { PcSerialMachineRelease(); }
  } held;
  if (UsingFossil()) {
    for (char c : bytes) FossilSend(static_cast<uint8_t>(c));
    return true;
  }
  if (bytes.empty()) return true;
  if (!WaitToSend(SerialState.port)) return false;
  UartWriteText(SerialState.port, bytes);
  return true;
}

uint8_t SerialReceiveChar() {
  return UsingFossil() ? FossilReceive() : UartReadChar(SerialState.port);
}

bool SerialCharReady() {
  if (UsingFossil()) return FossilCharReady();
  return UartCharReady(SerialState.port);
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
