#pragma once
// The serial line: one set of operations over the built-in UART driver or a
// resident FOSSIL driver, with the table of UART base addresses and IRQs.
#include <cstdint>
#include <string_view>

#include "serial/port_table.h"

enum class SerialDriverKind : uint8_t { Uart, Fossil };

struct SerialDispatchState {
  SerialDriverKind driver = SerialDriverKind::Uart;
  uint8_t port = 1;           // SerialPort, 1-4
  bool opened = false;        // SerialOpened: result of the last SerialOpen
  bool xFossil = false;       // SerialXFossil: FOSSIL used as the sysop left it
  uint16_t inBufferSize = 2048;
  uint16_t outBufferSize = 2048;
};
extern SerialDispatchState SerialState;

// Back to the load-time state (every program start; tests).
void SerialInitialise();

void SerialUseFossil();
// The FOSSIL driver is used as the sysop left it: opening only purges its
// buffers, the rate is not set and closing leaves it active.
void SerialSetXFossil(bool on);
void SerialUseUart();
void SerialGetPortTable(PortTable& table);  // the built-in defaults
void SerialSetPortTable(const PortTable& table);
void SerialOpen(uint8_t port);
void SerialSetBaud(uint32_t rate);
// Waits (giving up time slices) while clear-to-send is down or the
// transmitter is busy. False, with the byte not sent, when the carrier is
// lost meanwhile: ending the call is the caller's decision.
bool SerialSendChar(uint8_t byte);
// The bytes of one console operation, sent as SerialSendChar sends each (the
// wait for clear-to-send once for the run), and handed to the host line
// together in one write. False, with nothing sent, when the carrier is lost
// while waiting.
bool SerialSendText(std::string_view bytes);
uint8_t SerialReceiveChar();  // 0 when nothing waits
bool SerialCharReady();
bool SerialCarrier();
void SerialFlush();
void SerialClose(uint8_t port);
