#pragma once
// The registers of the PC's serial card (8250/16450/16550) as the program
// sees them at offsets from the card's base address, and their bits. One
// vocabulary for the card's model and for the driver that programs it.
#include <cstdint>

namespace UartReg {
constexpr uint8_t Data = 0;  // RBR / THR; divisor latch low with DLAB
constexpr uint8_t Ier = 1;   // divisor latch high with DLAB
constexpr uint8_t Iir = 2;   // read; FIFO control register when written
constexpr uint8_t Lcr = 3, Mcr = 4, Lsr = 5, Msr = 6, Scratch = 7;
}  // namespace UartReg

namespace UartBit {
constexpr uint8_t IerReceived = 0x01, IerTransmit = 0x02, IerLineStatus = 0x04,
                  IerModemStatus = 0x08;
constexpr uint8_t IirNone = 0x01, IirLineStatus = 0x06, IirReceived = 0x04,
                  IirTransmit = 0x02, IirModemStatus = 0x00, IirCause = 0x06;
constexpr uint8_t LcrWordLength = 0x03, LcrTwoStopBits = 0x04, LcrParityEnable = 0x08,
                  LcrEvenParity = 0x10, LcrStickParity = 0x20, LcrFormat = 0x3F,
                  LcrDlab = 0x80;
constexpr uint8_t LcrEightDataBits = 0x03;  // word length field: data bits less 5
// The parity field (bits 3-5): odd, even, mark (stick 1) and space (stick 0).
constexpr uint8_t LcrParityOdd = LcrParityEnable, LcrParityEven = LcrParityEnable | LcrEvenParity,
                  LcrParityMark = LcrParityEnable | LcrStickParity,
                  LcrParitySpace = LcrParityEnable | LcrEvenParity | LcrStickParity;
constexpr uint8_t McrDtr = 0x01, McrRts = 0x02, McrOut2 = 0x08;
constexpr uint8_t LsrDataReady = 0x01, LsrOverrun = 0x02, LsrParity = 0x04,
                  LsrFraming = 0x08, LsrBreak = 0x10, LsrErrors = 0x1E, LsrThre = 0x20,
                  LsrTemt = 0x40;
constexpr uint8_t MsrDeltaCts = 0x01, MsrDeltaDsr = 0x02, MsrDeltaDcd = 0x08,
                  MsrDeltas = 0x0F, MsrCts = 0x10, MsrDsr = 0x20, MsrDcd = 0x80;
}  // namespace UartBit

constexpr uint32_t kUartClockRate = 115200;  // bits per second at divisor 1
