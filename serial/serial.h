#pragma once
// The serial line: one set of operations over the built-in UART driver or a
// resident FOSSIL driver, with the table of UART base addresses and IRQs.
#include <cstdint>

enum class SerialDriverKind : uint8_t { Uart, Fossil };

struct PortTable {
  uint16_t base[4];  // ports 1-4
  uint8_t irq[4];
};

struct SerialDispatchState {
  SerialDriverKind driver = SerialDriverKind::Uart;
  uint8_t port = 1;           // SerialPort, 1-4
  bool opened = false;        // SerialOpened: result of the last SerialOpen
  bool xFossil = false;       // SerialXFossil: FOSSIL used as the sysop left it
  uint16_t inBufferSize = 2048;
  uint16_t outBufferSize = 2048;
  uint8_t fossilPort = 0;     // SerialPort - 1
};
extern SerialDispatchState SerialState;

// Back to the load-time state (every program start; tests).
void SerialInitialise();

void SerialUseFossil();
void SerialUseUart();
void SerialGetPortTable(PortTable& table);  // the built-in defaults
void SerialSetPortTable(const PortTable& table);
void SerialOpen(uint8_t port);
void SerialSetBaud(uint32_t rate);
void SerialSendChar(uint8_t byte);
uint8_t SerialReceiveChar();  // 0 when nothing waits
bool SerialCharReady();
bool SerialCarrier();
void SerialFlush();
void SerialClose(uint8_t port);
