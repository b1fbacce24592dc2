#include "serial/uart.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "common/idle_poll_counter.h"
#include "pc/idle.h"
#include "pc/interrupts.h"
#include "pc/pic_registers.h"
#include "pc/port_io.h"
#include "pc/uart_model.h"
#include "pc/uart_registers.h"

UartDriverState Uart;

namespace {

using namespace UartStatus;

using namespace UartBit;

constexpr uint8_t kIerOnOpen = IerReceived | IerLineStatus | IerModemStatus;
constexpr uint8_t kMcrDtrRtsOut2 = McrDtr | McrRts | McrOut2;
constexpr uint8_t kCascadeBit = 1u << kPicCascadeIrq;
constexpr uint32_t kMinRate = 300, kMaxRate = 115200;
// No descriptor tells when the line has taken output or CTS has risen, so
// these waits end after this long at most.
constexpr int kOutputWaitMs = 50;

bool Valid(uint8_t port) { return port >= 1 && port <= 4; }
bool IsOpen(uint8_t port) { return Valid(port) && Uart.port[port - 1].open; }
UartPort& Port(uint8_t port) { return Uart.port[port - 1]; }
uint16_t Base(uint8_t port) { return Uart.table.base[port - 1]; }
uint8_t Irq(uint8_t port) { return Uart.table.irq[port - 1] & 0x0F; }
uint8_t VectorOf(uint8_t irq) { return irq > 7 ? kPicSlaveVectorBase + (irq - 8) : kPicMasterVectorBase + irq; }

void ClearPending(uint16_t base) {
  PortIn(base + UartReg::Msr);
  PortIn(base + UartReg::Lsr);
  PortIn(base + UartReg::Data);
  PortIn(base + UartReg::Iir);
}

uint16_t Advance(uint16_t index, uint16_t size) { return index + 1 >= size ? 0 : index + 1; }

// A new edge for a transmit interrupt that is still due.
void PulseTransmitEnable(uint16_t base) {
  uint8_t ier = PortIn(base + UartReg::Ier);
  PortOut(base + UartReg::Ier, ier & ~IerTransmit);
  PortOut(base + UartReg::Ier, ier);
}

// Waits on the interrupt handler give up a time slice now and then.
void IdleWhenDue(IdlePollCounter& idle) {
  if (idle.Missed()) PcIdleAtMost(kOutputWaitMs);
}

void ServeReceived(UartPort& port, uint16_t base) {
  uint8_t byte = PortIn(base + UartReg::Data);
  port.status &= ~ReceiveEmpty;
  if (port.status & ReceiveFull) {
    port.status |= ReceiveLost;
  } else {
    port.receiveHead = Advance(port.receiveHead, port.receiveSize);
    port.receive[port.receiveHead] = byte;
    if (port.receiveHead == port.receiveTail) port.status |= ReceiveFull;
  }
  PulseTransmitEnable(base);
}

void ServeModemStatus(UartPort& port, uint16_t base) {
  PortIn(base + UartReg::Msr);
  uint8_t ier = PortIn(base + UartReg::Ier) | IerTransmit;
  if (port.status & TransmitEmpty) ier &= ~IerTransmit;
  PortOut(base + UartReg::Ier, ier);
}

// The holding register is filled again as long as the line status shows it
// empty, so one interrupt sends what the card takes at once. The status is
// read after every byte but the one that empties the buffer; the bytes go
// in runs up to the head or the end of the buffer.
void ServeTransmit(UartPort& port, uint16_t base) {
  while (!(port.status & TransmitEmpty)) {
    uint16_t first = Advance(port.transmitTail, port.transmitSize);
    uint16_t last = port.transmitHead >= first ? port.transmitHead : port.transmitSize - 1;
    int run = last - first + 1;
    int sent = PortOutWhileReady(base + UartReg::Data, base + UartReg::Lsr, LsrThre, &port.transmit[first], run);
    port.transmitTail = first + sent - 1;
    if (port.transmitTail == port.transmitHead) {
      port.status |= TransmitEmpty;
    } else if (sent < run || !(PortIn(base + UartReg::Lsr) & LsrThre)) {
      break;
    }
  }
  port.status &= ~(TransmitFull | TransmitRefused);
  ServeModemStatus(port, base);
}

// One pending interrupt of one open port served; false when none is pending.
bool ServeOne() {
  for (uint8_t p = 1; p <= 4; ++p) {
    if (!Port(p).open) continue;
    uint16_t base = Base(p);
    uint8_t iir = PortIn(base + UartReg::Iir);
    if (iir & IirNone) continue;
    // Only the cause bits: a 16550 whose FIFOs an earlier program enabled
    // also reports the character time-out (0Ch), served as received data.
    switch (iir & IirCause) {
      case IirLineStatus:
        PortIn(base + UartReg::Lsr);
        PulseTransmitEnable(base);
        break;
      case IirReceived:
        ServeReceived(Port(p), base);
        break;
      case IirTransmit:
        ServeTransmit(Port(p), base);
        break;
      default:
        ServeModemStatus(Port(p), base);
        break;
    }
    return true;
  }
  return false;
}

bool IrqSharedByAnotherOpenPort(uint8_t port) {
  for (uint8_t other = 1; other <= 4; ++other) {
    if (other != port && Port(other).open && Irq(other) == Irq(port)) return true;
  }
  return false;
}

// Whether the handler ends each interrupt at the slave too. It follows every
// open port, so that opening a port on the master (or a refused open) never
// leaves a slave IRQ in service for good.
bool AnyOpenPortOnTheSlave() {
  for (uint8_t p = 1; p <= 4; ++p) {
    if (Port(p).open && Irq(p) > 7) return true;
  }
  return false;
}

// The caller's interrupt flag is kept: UartPurge also runs inside
// UartSetParams's own critical section.
struct InterruptsOff {
  bool wereOn = PcInterruptsEnabled();
  InterruptsOff() { PcDisableInterrupts(); }
  ~InterruptsOff() {
    if (wereOn) PcEnableInterrupts();
  }
};

}  // namespace

void UartInitialise() { Uart = UartDriverState{}; }

uint16_t UartDivisor(uint32_t rate) {
  if (rate < kMinRate) rate = kMinRate;
  if (rate > kMaxRate) rate = kMaxRate;
  return static_cast<uint16_t>((kUartClockRate + rate / 2) / rate);
}

uint8_t UartLineControl(uint8_t dataBits, char parity, uint8_t stopBits) {
  uint8_t parityBits = 0x00;
  switch (std::toupper(static_cast<unsigned char>(parity))) {
    case 'E': parityBits = LcrParityEven; break;
    case 'O': parityBits = LcrParityOdd; break;
    case 'M': parityBits = LcrParityMark; break;
    case 'S': parityBits = LcrParitySpace; break;
    default: break;
  }
  uint8_t stopBitsCode = stopBits == 2 ? LcrTwoStopBits : 0x00;
  uint8_t lengthCode = dataBits >= 5 && dataBits <= 8 ? dataBits - 5 : LcrEightDataBits;
  return parityBits | stopBitsCode | lengthCode;
}

bool UartOpen(uint8_t port, uint16_t receiveSize, uint16_t transmitSize) {
  // Empty buffers could hold nothing; indices would run outside them.
  if (!Valid(port) || Port(port).open || receiveSize == 0 || transmitSize == 0) return false;
  uint16_t base = Base(port);
  uint8_t irq = Irq(port);

  PcDisableInterrupts();
  Uart.savedIer = PortIn(base + UartReg::Ier);
  PortOut(base + UartReg::Ier, kIerOnOpen);
  ClearPending(base);

  uint8_t vector = VectorOf(irq);
  if (PcGetIntVec(vector) != UartInterruptHandler) {
    Uart.savedVector[irq] = PcGetIntVec(vector);
    PcSetIntVec(vector, UartInterruptHandler);
  }
  if (irq > 7) {
    PortOut(kPicMasterMask, PortIn(kPicMasterMask) & ~kCascadeBit);
    PortOut(kPicSlaveMask, PortIn(kPicSlaveMask) & ~(1u << (irq - 8)));
  } else {
    PortOut(kPicMasterMask, PortIn(kPicMasterMask) & ~(1u << irq));
  }
  PortOut(base + UartReg::Mcr, kMcrDtrRtsOut2);

  UartPort& p = Port(port);
  p.receiveSize = receiveSize;
  p.transmitSize = transmitSize;
  p.receive.reset(new uint8_t[receiveSize]);
  p.transmit.reset(new uint8_t[transmitSize]);
  // Indices of an earlier open may lie outside the new buffers.
  p.receiveHead = p.receiveTail = p.transmitHead = p.transmitTail = 0;
  p.status = Initial;
  p.open = true;
  Uart.slaveInstalled = AnyOpenPortOnTheSlave();
  PcEnableInterrupts();
  return true;
}

void UartClose(uint8_t port) {
  if (!IsOpen(port)) return;
  uint16_t base = Base(port);
  uint8_t irq = Irq(port);
  PcDisableInterrupts();
  PortOut(base + UartReg::Ier, Uart.savedIer);
  Port(port).open = false;
  Uart.slaveInstalled = AnyOpenPortOnTheSlave();
  if (!IrqSharedByAnotherOpenPort(port)) {
    if (irq > 7) {
      PortOut(kPicSlaveMask, PortIn(kPicSlaveMask) | (1u << (irq - 8)));
    } else {
      PortOut(kPicMasterMask, PortIn(kPicMasterMask) | (1u << irq));
    }
    PcSetIntVec(VectorOf(irq), Uart.savedVector[irq]);
  }
  ClearPending(base);
  Port(port).receive.reset();
  Port(port).transmit.reset();
  PcEnableInterrupts();
  // The modem control register stays as it is: DTR up, so the modem keeps
  // the call when the board takes over again.
}

void UartCloseAll() {
  for (uint8_t port = 1; port <= 4; ++port) UartClose(port);
}

void UartSetParams(uint8_t port, uint32_t rate, uint8_t dataBits, char parity, uint8_t stopBits) {
  if (!IsOpen(port)) return;
  uint16_t base = Base(port);
  PcDisableInterrupts();
  uint16_t divisor = UartDivisor(rate);
  uint8_t lineControl = UartLineControl(dataBits, parity, stopBits);
  PortIn(base + UartReg::Lsr);
  PortIn(base + UartReg::Data);
  PortOut(base + UartReg::Lcr, lineControl);
  PortOut(base + UartReg::Lcr, lineControl | LcrDlab);
  PortOut(base + UartReg::Data, divisor & 0xFF);
  PortOut(base + UartReg::Ier, divisor >> 8);
  PortOut(base + UartReg::Lcr, lineControl);
  ClearPending(base);
  PortOut(base + UartReg::Mcr, kMcrDtrRtsOut2);
  UartPurge(port, 'B');
  PortOut(kPicMasterCommand, kPicNonSpecificEoi);
  if (Irq(port) > 7) PortOut(kPicSlaveCommand, kPicNonSpecificEoi);
  PcEnableInterrupts();
}

void UartPurge(uint8_t port, char which) {
  if (!IsOpen(port)) return;
  char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(which)));
  uint16_t base = Base(port);
  UartPort& p = Port(port);
  InterruptsOff off;
  if (kind == 'I' || kind == 'B') {
    p.receiveHead = p.receiveTail = 0;
    p.status = (p.status & ~(ReceiveEmpty | ReceiveFull | ReceiveLost)) | ReceiveEmpty;
    ClearPending(base);
  }
  if (kind == 'O' || kind == 'B') {
    p.transmitHead = p.transmitTail = 0;
    p.status = (p.status & ~(TransmitEmpty | TransmitFull | TransmitRefused)) | TransmitEmpty;
    PortIn(base + UartReg::Iir);
    PortIn(base + UartReg::Msr);
    PortIn(base + UartReg::Lsr);
  }
}

void UartWriteChar(uint8_t port, uint8_t byte) {
  if (!IsOpen(port)) return;
  UartPort& p = Port(port);
  uint16_t base = Base(port);
  IdlePollCounter idle;
  while (p.status & (TransmitFull | TransmitRefused)) IdleWhenDue(idle);
  PcDisableInterrupts();
  if (p.status & TransmitFull) {
    p.status |= TransmitRefused;
    PcEnableInterrupts();
    return;
  }
  p.transmitHead = Advance(p.transmitHead, p.transmitSize);
  p.transmit[p.transmitHead] = byte;
  if (p.transmitHead == p.transmitTail) p.status |= TransmitFull;
  p.status &= ~TransmitEmpty;
  PortOut(base + UartReg::Ier, PortIn(base + UartReg::Ier) | IerTransmit);
  PcEnableInterrupts();
}

// As UartWriteChar for each byte, the transmit interrupt enabled once for
// each run that fits the buffer rather than once a byte.
void UartWriteText(uint8_t port, std::string_view bytes) {
  if (!IsOpen(port)) return;
  UartPort& p = Port(port);
  uint16_t base = Base(port);
  size_t next = 0;
  while (next < bytes.size()) {
    IdlePollCounter idle;
    while (p.status & (TransmitFull | TransmitRefused)) IdleWhenDue(idle);
    PcDisableInterrupts();
    // Copied in runs up to the end of the buffer or the byte still to send.
    while (next < bytes.size() && !(p.status & TransmitFull)) {
      const uint16_t first = Advance(p.transmitHead, p.transmitSize);
      const size_t room = p.transmitTail >= first ? p.transmitTail - first + 1 : p.transmitSize - first;
      const size_t run = std::min(room, bytes.size() - next);
      std::memcpy(&p.transmit[first], bytes.data() + next, run);
      next += run;
      p.transmitHead = static_cast<uint16_t>(first + run - 1);
      if (p.transmitHead == p.transmitTail) p.status |= TransmitFull;
      p.status &= ~TransmitEmpty;
    }
    PortOut(base + UartReg::Ier, PortIn(base + UartReg::Ier) | IerTransmit);
    PcEnableInterrupts();
  }
}

uint8_t UartReadChar(uint8_t port) {
  if (!IsOpen(port)) return 0;
  UartPort& p = Port(port);
  PcDisableInterrupts();
  if (p.status & ReceiveEmpty) {
    PcEnableInterrupts();
    return 0;
  }
  p.receiveTail = Advance(p.receiveTail, p.receiveSize);
  uint8_t byte = p.receive[p.receiveTail];
  p.status &= ~(ReceiveFull | ReceiveLost);
  if (p.receiveTail == p.receiveHead) p.status |= ReceiveEmpty;
  PcEnableInterrupts();
  return byte;
}

void UartDrain(uint8_t port) {
  if (!IsOpen(port)) return;
  const UartPort& p = Port(port);
  uint16_t base = Base(port);
  IdlePollCounter idle;
  while (!(p.status & TransmitEmpty) || (PortIn(base + UartReg::Ier) & IerTransmit)) IdleWhenDue(idle);
}

bool UartCtsLow(uint8_t port) {
  return IsOpen(port) && !(PortIn(Base(port) + UartReg::Msr) & MsrCts);
}

bool UartTransmitterBusy(uint8_t port) {
  return IsOpen(port) && !(PortIn(Base(port) + UartReg::Lsr) & LsrThre);
}

bool UartCarrier(uint8_t port) {
  return IsOpen(port) && (PortIn(Base(port) + UartReg::Msr) & MsrDcd);
}

void UartInterruptHandler() {
  while (ServeOne()) {
  }
  PortOut(kPicMasterCommand, kPicNonSpecificEoi);
  if (Uart.slaveInstalled) PortOut(kPicSlaveCommand, kPicNonSpecificEoi);
}

void UartSetPortTable(const PortTable& table) {
  Uart.table = table;
  for (int com = 1; com <= 4; ++com) UartModelPlace(com, table.base[com - 1], table.irq[com - 1]);
}

bool UartCharReady(uint8_t port) { return IsOpen(port) && !(Port(port).status & ReceiveEmpty); }
