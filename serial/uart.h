#pragma once
// The built-in driver for PC serial ports with an 8250, 16450 or 16550 UART
// (ports 1-4, base address and IRQ from the port table): reception by
// interrupt into a ring buffer, transmission from a ring buffer by the
// transmit-holding-register-empty interrupt, carrier and clear-to-send from
// the modem status register. The FIFO control register is never written.
#include <cstdint>
#include <string_view>
#include <memory>

#include "serial/port_table.h"

namespace UartStatus {
constexpr uint8_t ReceiveEmpty = 0x01, ReceiveFull = 0x02, TransmitEmpty = 0x04,
                  TransmitFull = 0x08, ReceiveLost = 0x10, TransmitRefused = 0x20;
constexpr uint8_t Initial = ReceiveEmpty | TransmitEmpty;
}  // namespace UartStatus

struct UartPort {
  std::unique_ptr<uint8_t[]> receive;  // reserved from open to close
  uint16_t receiveSize = 0, receiveHead = 0, receiveTail = 0;  // head: last written, tail: last read
  std::unique_ptr<uint8_t[]> transmit;
  uint16_t transmitSize = 0, transmitHead = 0, transmitTail = 0;  // head: last queued, tail: last sent
  uint8_t status = UartStatus::Initial;
  bool open = false;
};

struct UartDriverState {
  PortTable table = kStandardPortTable;  // working table (SerialSetPortTable)
  UartPort port[4];
  uint8_t savedIer = 0;                 // IER read when the last port was opened
  void (*savedVector[16])() = {};       // per IRQ: the vector before the handler was installed
  bool slaveInstalled = false;          // an open port's IRQ is on the slave controller
};
extern UartDriverState Uart;

// Load-time state: every port closed, buffers and saved vectors empty,
// status 05h; the working table holds the standard addresses.
void UartInitialise();

// The working table; the stand-in PC has its serial cards placed there.
void UartSetPortTable(const PortTable& table);
bool UartOpen(uint8_t port, uint16_t receiveSize, uint16_t transmitSize);
void UartClose(uint8_t port);
void UartCloseAll();
void UartSetParams(uint8_t port, uint32_t rate, uint8_t dataBits, char parity, uint8_t stopBits);
void UartWriteChar(uint8_t port, uint8_t byte);
void UartWriteText(uint8_t port, std::string_view bytes);
uint8_t UartReadChar(uint8_t port);  // 0 when the receive buffer is empty
bool UartCharReady(uint8_t port);    // false for a port that is not open
void UartPurge(uint8_t port, char which);  // 'I' receive, 'O' transmit, 'B' both
void UartDrain(uint8_t port);
bool UartCtsLow(uint8_t port);
bool UartTransmitterBusy(uint8_t port);
bool UartCarrier(uint8_t port);
void UartInterruptHandler();

// The divisor and line control byte UartSetParams programs.
uint16_t UartDivisor(uint32_t rate);
uint8_t UartLineControl(uint8_t dataBits, char parity, uint8_t stopBits);
