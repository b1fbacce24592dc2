#include "pc/uart_model.h"

#include "pc/line_endpoint.h"

UartModelState UartModels;

namespace {

using namespace UartBit;

constexpr uint16_t kStandardBase[4] = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
constexpr uint8_t kStandardIrq[4] = {4, 3, 4, 3};
constexpr uint16_t kPowerOnDivisor = 12;

// The COM number must be 1 to 4; the 0 that UartModelAt returns for a foreign port must not get
// here.
UartModel& Card(int com) { return UartModels.port[com - 1]; }

void Wire(int com) {
  UartModel& uart = Card(com);
  if (uart.wired) return;
  uart.wired = true;
  LineOpen(com);
}

// New deltas are added to the unread ones, so a line that changes and changes back still shows up.
// With CTS up (0x10) and the carrier arriving, lines is 0xB0, changed 0xA0 and deltas 0x0A, which
// stores 0xBA.
void RefreshModemLines(int com) {
  UartModel& uart = Card(com);
  bool carrier = LineCarrier(com);
  uint8_t lines = (LineCts(com) ? MsrCts : 0) | (carrier ? MsrDsr | MsrDcd : 0);
  uint8_t changed = (lines ^ uart.msr) & (MsrCts | MsrDsr | MsrDcd);
  uint8_t deltas = ((changed & MsrCts) ? MsrDeltaCts : 0) | ((changed & MsrDsr) ? MsrDeltaDsr : 0) |
                   ((changed & MsrDcd) ? MsrDeltaDcd : 0);
  uart.msr = lines | (uart.msr & MsrDeltas) | deltas;
}

// A read of the line status register, which clears its error bits.
uint8_t ReadLineStatus(UartModel& uart) {
  const uint8_t lsr = (uart.dataReady ? LsrDataReady : 0) | uart.lineErrors | LsrThre | LsrTemt;
  if (uart.lineErrors) UartModels.irqInputsChanged = true;
  uart.lineErrors = 0;
  return lsr;
}

// Reports one cause at a time, the highest priority first; the others stay pending. The modem
// status cause is 0, so callers must compare with IirNone instead of testing for zero.
uint8_t PendingIir(const UartModel& uart) {
  if ((uart.ier & IerLineStatus) && uart.lineErrors) return IirLineStatus;
  if ((uart.ier & IerReceived) && uart.dataReady) return IirReceived;
  if ((uart.ier & IerTransmit) && uart.transmitPending) return IirTransmit;
  if ((uart.ier & IerModemStatus) && (uart.msr & MsrDeltas)) return IirModemStatus;
  return IirNone;
}

// A change of OUT2 alone, such as 0x03 to 0x0B, only affects the IRQ gate and does not reach the
// line.
void ApplyModemControl(int com, uint8_t before) {
  const UartModel& uart = Card(com);
  if (((before ^ uart.mcr) & (McrDtr | McrRts)) == 0) return;
  LineSetModemControl(com, uart.mcr & McrDtr, uart.mcr & McrRts);
}

char ParityOf(uint8_t lcr) {
  if (!(lcr & LcrParityEnable)) return 'N';
  if (lcr & LcrStickParity) return (lcr & LcrEvenParity) ? 'S' : 'M';
  return (lcr & LcrEvenParity) ? 'E' : 'O';
}

void ApplyLineControl(int com, uint8_t before) {
  UartModel& uart = Card(com);
  if ((before ^ uart.lcr) & LcrFormat) {
    LineSetFormat(com, 5 + (uart.lcr & LcrWordLength), ParityOf(uart.lcr),
                  (uart.lcr & LcrTwoStopBits) ? 2 : 1);
  }
  // The divisor arrives in two separate byte writes, so the speed is set only when the latch
  // closes; a half-written value would give a wrong rate. Divisor 3 gives 115200 / 3 = 38400, and
  // 0 is skipped because it can't be divided by.
  bool latchClosed = (before & LcrDlab) && !(uart.lcr & LcrDlab);
  if (!latchClosed || uart.divisor == 0 || uart.divisor == uart.divisorApplied) return;
  uart.divisorApplied = uart.divisor;
  LineSetSpeed(com, kUartClockRate / uart.divisor);
}

}  // namespace

void UartModelReset() {
  UartModels.irqInputsChanged = true;
  for (int com = 1; com <= 4; ++com) {
    // This also clears wired, so the next register access calls LineOpen again.
    Card(com) = UartModel{};
    Card(com).base = kStandardBase[com - 1];
    Card(com).irq = kStandardIrq[com - 1];
    Card(com).mcr = McrDtr | McrRts;
    Card(com).lcr = 0x03;
    Card(com).divisor = kPowerOnDivisor;
    // Counting the power-on divisor as applied means that a program setting 12 again causes no
    // speed call.
    Card(com).divisorApplied = kPowerOnDivisor;
  }
}

void UartModelPlace(int com, uint16_t base, uint8_t irq) {
  if (com < 1 || com > 4) return;
  UartModels.irqInputsChanged = true;
  Card(com).base = base;
  // Four bits keep the shift in UartModelIrqLines within its 16-bit result.
  Card(com).irq = irq & 0x0F;
}

int UartModelAt(uint16_t port) {
  for (int com = 1; com <= 4; ++com) {
    uint16_t base = Card(com).base;
    if (port >= base && port < base + 8) return com;
  }
  return 0;
}

uint8_t UartModelRead(int com, uint8_t offset) {
  Wire(com);
  UartModel& uart = Card(com);
  bool dlab = uart.lcr & LcrDlab;
  switch (offset) {
    case UartReg::Data:
      if (dlab) return uart.divisor & 0xFF;
      if (uart.dataReady) UartModels.irqInputsChanged = true;
      uart.dataReady = false;
      return uart.rbr;
    case UartReg::Ier:
      return dlab ? uart.divisor >> 8 : uart.ier;
    case UartReg::Iir: {
      uint8_t iir = PendingIir(uart);
      if (iir == IirTransmit) {
        uart.transmitPending = false;  // reading it is the acknowledgement
        UartModels.irqInputsChanged = true;
      }
      return iir;
    }
    case UartReg::Lcr:
      return uart.lcr;
    case UartReg::Mcr:
      return uart.mcr;
    case UartReg::Lsr:
      return ReadLineStatus(uart);
    case UartReg::Msr: {
      const uint8_t before = uart.msr;
      RefreshModemLines(com);
      uint8_t msr = uart.msr;
      uart.msr &= ~MsrDeltas;
      if (uart.msr != before) UartModels.irqInputsChanged = true;
      return msr;
    }
    default:
      return uart.scratch;
  }
}

void UartModelWrite(int com, uint8_t offset, uint8_t value) {
  Wire(com);
  UartModel& uart = Card(com);
  bool dlab = uart.lcr & LcrDlab;
  // Plain data writes are left out here, since they matter to the IRQ lines only when
  // transmitPending turns on.
  if (offset != UartReg::Data || dlab) UartModels.irqInputsChanged = true;
  switch (offset) {
    case UartReg::Data:
      if (dlab) {
        uart.divisor = (uart.divisor & 0xFF00) | value;
      } else {
        LineWrite(com, &value, 1);
        if (!uart.transmitPending) UartModels.irqInputsChanged = true;
        uart.transmitPending = true;  // the byte left at once: the register is empty again
      }
      break;
    case UartReg::Ier:
      if (dlab) {
        uart.divisor = (uart.divisor & 0x00FF) | (value << 8);
      } else {
        // Writing the transmit interrupt enable while the holding register is
        // empty raises that interrupt (as the 8250 and 16450 do, also when the
        // bit was set already): this is how a driver starts sending.
        if (value & IerTransmit) uart.transmitPending = true;
        uart.ier = value & 0x0F;
      }
      break;
    case UartReg::Iir:
      break;  // FIFO control: this card has no FIFOs
    case UartReg::Lcr: {
      uint8_t before = uart.lcr;
      uart.lcr = value;
      ApplyLineControl(com, before);
      break;
    }
    case UartReg::Mcr: {
      uint8_t before = uart.mcr;
      uart.mcr = value & 0x1F;
      ApplyModemControl(com, before);
      break;
    }
    case UartReg::Lsr:
    case UartReg::Msr:
      break;  // read-only here
    default:
      uart.scratch = value;
  }
}

int UartModelTransmitRun(int com, uint8_t ready, const uint8_t* bytes, int count) {
  Wire(com);
  UartModel& uart = Card(com);
  if (uart.lcr & LcrDlab) return -1;
  int sent = 0;
  while (sent < count) {
    if (!uart.transmitPending) UartModels.irqInputsChanged = true;
    uart.transmitPending = true;
    if (++sent == count) break;
    if (!(ReadLineStatus(uart) & ready)) break;
  }
  LineWrite(com, bytes, sent);
  return sent;
}

void UartModelUpdate(bool now) {
  for (int com = 1; com <= 4; ++com) {
    UartModel& uart = Card(com);
    if (!uart.wired) continue;
    if (now) {
      LinePollNow(com);
    } else {
      LinePoll(com);
    }
    const uint8_t msr = uart.msr;
    RefreshModemLines(com);
    if (uart.msr != msr) UartModels.irqInputsChanged = true;
    if (const uint8_t errors = LineTakeErrors(com) & LsrErrors) {
      uart.lineErrors |= errors;
      UartModels.irqInputsChanged = true;
    }
    if (!uart.dataReady && LineHasInput(com)) {
      LineRead(com, &uart.rbr, 1);
      uart.dataReady = true;
      UartModels.irqInputsChanged = true;
    }
  }
}

uint16_t UartModelIrqLines() {
  uint16_t lines = 0;
  for (const UartModel& uart : UartModels.port) {
    // Cards sharing an IRQ merge into one bit: COM1 and COM3 at IRQ 4 both give 0x10.
    if ((uart.mcr & McrOut2) && PendingIir(uart) != IirNone) lines |= 1u << uart.irq;
  }
  return lines;
}

// On false, `lines` is left untouched.
bool UartModelTakeIrqLines(uint16_t& lines) {
  if (!UartModels.irqInputsChanged) return false;
  UartModels.irqInputsChanged = false;
  lines = UartModelIrqLines();
  return true;
}
