#pragma once
// Register model of the four serial cards (8250/16450/16550 without FIFOs;
// writes to the FIFO control register are ignored). Each UART is wired to its
// line endpoint (pc/line_endpoint.h): a byte written to the transmit holding
// register goes to the line at once, so the register is empty again by the
// next access; received bytes wait on the line and enter the receive buffer
// register one at a time, the next only after the program has read the one
// before. The interrupt output, gated by OUT2 of the modem control register,
// drives the card's IRQ line. The divisor latch and the character format of
// the line control register reach the line as its speed and format.
#include <cstdint>

#include "pc/uart_registers.h"

struct UartModel {
  uint16_t base;
  uint8_t irq;
  bool wired;          // the line behind the card has been opened
  uint8_t rbr;
  bool dataReady;
  uint8_t ier, lcr, mcr, scratch;
  uint8_t lineErrors;  // LSR bits 1-4 until LSR is read
  uint8_t msr;         // line states in bits 4-7, changes since the last read in 0-3
  bool transmitPending;  // the "holding register empty" interrupt is due
  uint16_t divisor, divisorApplied;
};
struct UartModelState {
  UartModel port[4];  // COM1-COM4
  // Something the IRQ lines depend on may have changed since they were last
  // taken (UartModelTakeIrqLines).
  bool irqInputsChanged = true;
};
extern UartModelState UartModels;

// Power-on: the standard addresses and IRQs, interrupts off, DTR and RTS up
// as the board left the modem, divisor 12 (9600 bits per second).
void UartModelReset();
// Puts COMn's card at another base address and IRQ (the stand-in PC has its
// cards where the port table says).
void UartModelPlace(int com, uint16_t base, uint8_t irq);
int UartModelAt(uint16_t port);  // the COM number whose registers these are, or 0
uint8_t UartModelRead(int com, uint8_t offset);
void UartModelWrite(int com, uint8_t offset, uint8_t value);
// A transmit loop's accesses to COMn with interrupts disabled: each byte
// written to the transmit holding register and, after each but the last, the
// line status read, stopping when `ready` is clear there; the register
// effects are those of the single accesses in that order, and the bytes sent
// reach the line in one write. Returns how many went out, or -1 when the
// divisor latch is open (the data register is then the latch).
int UartModelTransmitRun(int com, uint8_t ready, const uint8_t* bytes, int count);
// Brings the cards up to date with their lines: modem lines, and the next
// received byte when the receive buffer register is free. `now` asks the
// lines at once (idle waits) instead of every few calls.
void UartModelUpdate(bool now);
uint16_t UartModelIrqLines();  // bit n: IRQ n raised by some card
// The IRQ lines when they may have changed since the last call: false when
// they are as they were, so that most register accesses cost no recount.
bool UartModelTakeIrqLines(uint16_t& lines);
