/*
 * Tests the interrupt-driven UART driver against simulated port, interrupt controller and line
 * hardware. Bytes injected on a line reach the receive ring through the interrupt handler during
 * idle waits, and written bytes wait in the transmit ring until the handler sends them. The tests
 * therefore steer the driver by masking and unmasking IRQs through ports 21h and A1h, and check it
 * through its registers, its vectors and its ring state. Most use lines in memory; the last runs
 * over a socket. UartOpen comes before UartSetParams, and the port table is changed before the
 * open.
 */
#include "serial/uart.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pc/idle.h"
#include "pc/interrupts.h"
#include "pc/port_io.h"
#include "pc/serial_machine.h"
#include "serial/serial.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/pc_testing.h"

namespace {

// The room left in an open port's receive buffer, from the driver's state.
uint16_t ReceiveBufferFree(uint8_t port) {
  // Head is where the next byte goes in, tail where the next comes out. In a ring of 8 with head 2
  // and tail 6, 8 - (6 - 2) = 4 bytes are held. Equal positions mean empty or full, and the
  // ReceiveFull flag decides which.
  const UartPort& p = Uart.port[port - 1];
  if (!p.open) return 0;
  uint16_t held = p.receiveHead >= p.receiveTail ? p.receiveHead - p.receiveTail
                                                 : p.receiveSize - (p.receiveTail - p.receiveHead);
  if (p.status & UartStatus::ReceiveFull) held = p.receiveSize;
  return uint16_t(p.receiveSize - held);
}

constexpr uint16_t kCom1 = 0x3F8, kCom2 = 0x2F8;

// Does nothing; it serves as a recognisable vector, to show that closing restores what was
// installed before the open.
void Unclaimed() {}

class UartTest : public ::testing::Test {
 protected:
  // Masks every IRQ on both interrupt controllers, so any mask bit found clear later was cleared
  // by the driver or by the test itself. Some tests call this again to start each case on a fresh
  // machine.
  void SetUp() override {
    PcTestReset();
    PcSerialMachineReset();
    SerialInitialise();
    for (int com = 1; com <= 4; ++com) LineMemoryAttach(com);
    PortOut(0x21, 0xFF);
    PortOut(0xA1, 0xFF);
  }
  void TearDown() override { UartCloseAll(); }
};

// The divisor is 115200 over the rate: 2400 gives 48. Rates are held between 300 and 115200, so
// 110 and 0 give 384 and 230400 gives 1.
TEST(UartSettings, DivisorIsTheNearestForTheClampedRate) {
  struct Case {
    uint32_t rate;
    uint16_t divisor;
  };
  for (const Case& c : {Case{2400, 48}, Case{115200, 1}, Case{19200, 6}, Case{110, 384},
                        Case{0, 384}, Case{230400, 1}, Case{38400, 3}, Case{14400, 8},
                        Case{57600, 2}, Case{1200, 96}}) {
    EXPECT_EQ(UartDivisor(c.rate), c.divisor) << c.rate;
  }
}

// Data bits less 5 sit in bits 0-1, two stop bits set bit 2, and parity fills bits 3-5 in either
// letter case: 7, 'e', 1 is 02h + 18h = 1Ah. Out-of-range values fall back: 9 or 4 data bits
// become 8, 0 or 3 stop bits become one, and parity 'x' becomes none.
TEST(UartSettings, LineControlByteFromDataBitsParityAndStopBits) {
  struct Case {
    uint8_t dataBits;
    char parity;
    uint8_t stopBits;
    uint8_t lcr;
  };
  for (const Case& c : {Case{8, 'N', 1, 0x03}, Case{7, 'e', 1, 0x1A}, Case{9, 'O', 2, 0x0F},
                        Case{5, 'm', 1, 0x28}, Case{6, 'S', 2, 0x3D}, Case{8, 'x', 3, 0x03},
                        Case{4, 'E', 0, 0x1B}}) {
    EXPECT_EQ(UartLineControl(c.dataBits, c.parity, c.stopBits), c.lcr)
        << int(c.dataBits) << c.parity << int(c.stopBits);
  }
}

TEST_F(UartTest, SetParamsProgramsTheDivisorLatchAndLineControl) {
  ASSERT_TRUE(UartOpen(1, 64, 64));
  UartSetParams(1, 2400, 7, 'E', 1);
  EXPECT_EQ(PortIn(kCom1 + 3), 0x1A);
  // Bit 7 of the line control register turns the first two ports into the divisor latch: 30h is
  // 48, for 2400 baud. It has to be cleared again to reach the data and interrupt enable
  // registers.
  PortOut(kCom1 + 3, 0x1A | 0x80);
  EXPECT_EQ(PortIn(kCom1 + 0), 0x30);
  EXPECT_EQ(PortIn(kCom1 + 1), 0x00);
  PortOut(kCom1 + 3, 0x1A);
  EXPECT_EQ(LineMemorySpeed(1), 2400u);
  EXPECT_EQ(LineMemoryFormat(1), "7E1");
  // 0Bh raises DTR, RTS and OUT2; on a PC, OUT2 connects the UART's interrupt to the controller.
  EXPECT_EQ(PortIn(kCom1 + 4), 0x0B);
}

// A handler of an earlier program that never ended its interrupt.
void ForgetsTheEndOfInterrupt() {}

TEST_F(UartTest, SetParamsEndsAnInterruptLeftInServiceOnTheMasterAndTheSlave) {
  for (uint8_t irq : {4, 10}) {
    SCOPED_TRACE(int(irq));
    SetUp();
    PortTable table = kStandardPortTable;
    table.irq[1] = irq;
    SerialSetPortTable(table);
    // IRQ 0-7 start at vector 08h and IRQ 8-15 at 70h, so IRQ 4 gives 0Ch and IRQ 10 gives 72h.
    const uint8_t vector = irq > 7 ? 0x70 + irq - 8 : 8 + irq;
    PcSetIntVec(vector, ForgetsTheEndOfInterrupt);
    // Bit 2 is the cascade, without which nothing from the slave gets through. IRQ 4 gives EBh;
    // IRQ 10 gives FBh, and its own bit is cleared on the slave below.
    PortOut(0x21, 0xFF & ~(1u << 2) & ~(1u << (irq & 7)));
    PortOut(0xA1, irq > 7 ? 0xFF & ~(1u << (irq - 8)) : 0xFF);
    // Enable the receive interrupt by hand, with OUT2 up, so that the next byte calls the handler
    // that never ends its interrupt.
    PortOut(kCom2 + 1, 0x01);
    PortOut(kCom2 + 4, 0x08);
    LineMemoryInject(2, "?");
    PcIdle();  // the IRQ is now in service for good
    PortIn(kCom2);

    ASSERT_TRUE(UartOpen(2, 64, 64));
    UartSetParams(2, 9600, 8, 'N', 1);
    // An IRQ still in service blocks further ones at its level, so these bytes arrive only if the
    // driver ended the old interrupt.
    LineMemoryInject(2, "ok");
    for (int i = 0; i < 3; ++i) PcIdle();
    EXPECT_EQ(UartReadChar(2), 'o');
    EXPECT_EQ(UartReadChar(2), 'k');
    UartCloseAll();
  }
}

TEST_F(UartTest, AMasterIrqGetsItsVectorAndMaskBitAndCloseGivesThemBack) {
  PcSetIntVec(0x0C, Unclaimed);
  // A known interrupt enable value, to be found again after the close.
  PortOut(kCom1 + 1, 0x00);
  ASSERT_TRUE(UartOpen(1, 64, 64));
  EXPECT_EQ(PcGetIntVec(0x0C), UartInterruptHandler);
  // IRQ 4 is bit 4 of the master's mask, so FFh becomes EFh.
  EXPECT_EQ(PortIn(0x21), 0xFF & ~0x10);
  // Receive, line status and modem status interrupts are on; the transmit interrupt, bit 1, stays
  // off while there is nothing to send.
  EXPECT_EQ(PortIn(kCom1 + 1), 0x0D);
  EXPECT_EQ(PortIn(kCom1 + 4), 0x0B);

  UartClose(1);
  EXPECT_EQ(PcGetIntVec(0x0C), Unclaimed);
  EXPECT_EQ(PortIn(0x21), 0xFF);
  EXPECT_EQ(PortIn(kCom1 + 1), 0x00);  // the IER found at open
  EXPECT_EQ(PortIn(kCom1 + 4) & 0x01, 0x01);  // DTR stays up
  EXPECT_TRUE(LineMemoryDtr(1));
}

TEST_F(UartTest, Irq10UsesVector72hAndUnmasksTheSlaveAndTheCascade) {
  PortTable table = kStandardPortTable;
  table.irq[1] = 10;
  SerialSetPortTable(table);
  PcSetIntVec(0x72, Unclaimed);
  ASSERT_TRUE(UartOpen(2, 64, 64));
  EXPECT_EQ(PcGetIntVec(0x72), UartInterruptHandler);
  // FBh on both controllers, for different reasons: on the master bit 2 is the cascade, on the
  // slave it is IRQ 10 itself (10 - 8 = 2).
  EXPECT_EQ(PortIn(0x21), 0xFB);
  EXPECT_EQ(PortIn(0xA1), 0xFB);

  UartClose(2);
  EXPECT_EQ(PcGetIntVec(0x72), Unclaimed);
  EXPECT_EQ(PortIn(0xA1), 0xFF);
  EXPECT_EQ(PortIn(0x21), 0xFB);  // the cascade stays open
}

TEST_F(UartTest, ASlaveIrqReceivesAndEndsTheInterruptAtBothControllers) {
  PortTable table = kStandardPortTable;
  table.irq[1] = 10;
  SerialSetPortTable(table);
  ASSERT_TRUE(UartOpen(2, 64, 64));
  UartSetParams(2, 9600, 8, 'N', 1);
  LineMemoryInject(2, "xyz");
  for (int i = 0; i < 5; ++i) PcIdle();
  EXPECT_EQ(UartReadChar(2), 'x');
  EXPECT_EQ(UartReadChar(2), 'y');
  EXPECT_EQ(UartReadChar(2), 'z');
  // Command 0Bh makes the next read of each controller return its in-service register; zero means
  // no interrupt was left unfinished.
  PortOut(0x20, 0x0B);
  PortOut(0xA0, 0x0B);
  EXPECT_EQ(PortIn(0x20), 0);
  EXPECT_EQ(PortIn(0xA0), 0);
}

// Opening a port on the master must not make the handler forget the slave's
// end-of-interrupt that a port still open on IRQ 10 needs.
TEST_F(UartTest, ASlavePortKeepsReceivingAfterAMasterPortOpensOrIsRefused) {
  PortTable table = kStandardPortTable;
  table.irq[1] = 10;
  SerialSetPortTable(table);
  ASSERT_TRUE(UartOpen(2, 64, 64));
  UartSetParams(2, 9600, 8, 'N', 1);
  ASSERT_TRUE(UartOpen(1, 64, 64));
  EXPECT_FALSE(UartOpen(1, 64, 64));
  std::string got;
  // One byte at a time, so each needs an interrupt of its own: if the slave were not told that the
  // first had ended, 'b' would never arrive.
  for (char c : std::string("abc")) {
    LineMemoryInject(2, std::string(1, c));
    PcIdle();
    got += static_cast<char>(UartReadChar(2));
  }
  EXPECT_EQ(got, "abc");
}

TEST_F(UartTest, PortsSharingAnIrqKeepTheHandlerUntilTheLastCloses) {
  PcSetIntVec(0x0C, Unclaimed);
  ASSERT_TRUE(UartOpen(1, 64, 64));
  ASSERT_TRUE(UartOpen(3, 64, 64));  // COM3 is also on IRQ 4
  UartClose(1);
  // COM3 still depends on the shared vector and mask bit, so closing COM1 must leave both alone.
  EXPECT_EQ(PcGetIntVec(0x0C), UartInterruptHandler);
  EXPECT_EQ(PortIn(0x21) & 0x10, 0);
  UartClose(3);
  EXPECT_EQ(PcGetIntVec(0x0C), Unclaimed);
  EXPECT_EQ(PortIn(0x21) & 0x10, 0x10);
}

TEST_F(UartTest, OpenRefusesBadAndOpenPortsWithoutTouchingTheHardware) {
  ASSERT_TRUE(UartOpen(1, 64, 64));
  // An arbitrary mask written after the valid open; a refused open that touched the controller
  // would change it.
  PortOut(0x21, 0xAA);
  EXPECT_FALSE(UartOpen(1, 64, 64));
  EXPECT_FALSE(UartOpen(0, 64, 64));
  EXPECT_FALSE(UartOpen(5, 64, 64));
  EXPECT_EQ(PortIn(0x21), 0xAA);
}

TEST_F(UartTest, AFullReceiveBufferDropsTheNextByteAndSetsBit4) {
  ASSERT_TRUE(UartOpen(1, 8, 8));
  UartSetParams(1, 38400, 8, 'N', 1);
  // Nine bytes for a buffer of eight: '9' is the one lost, and the older bytes stay as they were.
  LineMemoryInject(1, "123456789");
  for (int i = 0; i < 20; ++i) PcIdle();
  EXPECT_EQ(ReceiveBufferFree(1), 0);
  EXPECT_EQ(Uart.port[0].status & (UartStatus::ReceiveFull | UartStatus::ReceiveLost),
            UartStatus::ReceiveFull | UartStatus::ReceiveLost);
  // One read makes room for one byte and clears both the full and the lost flag.
  EXPECT_EQ(UartReadChar(1), '1');
  EXPECT_EQ(Uart.port[0].status & (UartStatus::ReceiveFull | UartStatus::ReceiveLost), 0);
  EXPECT_EQ(ReceiveBufferFree(1), 1);
  // Reading until zero works here because the text has no zero byte.
  std::string rest;
  while (uint8_t c = UartReadChar(1)) rest += static_cast<char>(c);
  EXPECT_EQ(rest, "2345678");
  EXPECT_EQ(ReceiveBufferFree(1), 8);
}

TEST_F(UartTest, ReadingAnEmptyBufferGivesZeroAndMovesNothing) {
  ASSERT_TRUE(UartOpen(1, 8, 8));
  LineMemoryInject(1, "ab");
  for (int i = 0; i < 5; ++i) PcIdle();
  UartReadChar(1);
  UartReadChar(1);
  // Both positions are noted once the buffer is empty; a read that still moved the tail would make
  // old bytes look newly received.
  const uint16_t head = Uart.port[0].receiveHead, tail = Uart.port[0].receiveTail;
  EXPECT_EQ(UartReadChar(1), 0);
  EXPECT_EQ(Uart.port[0].receiveHead, head);
  EXPECT_EQ(Uart.port[0].receiveTail, tail);
  EXPECT_EQ(Uart.port[0].status & UartStatus::ReceiveEmpty, UartStatus::ReceiveEmpty);
}

TEST_F(UartTest, WrittenBytesLeaveThroughTheTransmitInterrupt) {
  ASSERT_TRUE(UartOpen(1, 64, 4));
  UartSetParams(1, 38400, 8, 'N', 1);
  // Fourteen characters through a buffer of four, so the writes succeed only if the interrupt
  // keeps making room.
  for (char c : std::string("ATDT 555-0199\r")) UartWriteChar(1, c);
  UartDrain(1);
  EXPECT_EQ(LineMemoryTakeSent(1), "ATDT 555-0199\r");
  EXPECT_EQ(PortIn(kCom1 + 1) & 0x02, 0);  // the transmit interrupt is off again
  EXPECT_EQ(Uart.port[0].status & UartStatus::TransmitEmpty, UartStatus::TransmitEmpty);
}

TEST_F(UartTest, AFullTransmitBufferThatWrapsLeavesInOrderInOneInterrupt) {
  ASSERT_TRUE(UartOpen(1, 64, 5));
  UartSetParams(1, 38400, 8, 'N', 1);
  // Sending two bytes first moves the ring positions on, so the five that follow have to wrap.
  for (char c : std::string("ab")) UartWriteChar(1, c);
  UartDrain(1);
  EXPECT_EQ(LineMemoryTakeSent(1), "ab");
  PortOut(0x21, 0xFF);  // IRQ 4 masked: the bytes wait in the buffer, past its end
  // Exactly as many bytes as the buffer holds. With the IRQ masked nothing can make room, so a
  // longer text would have nowhere to go.
  UartWriteText(1, "cdefg");
  EXPECT_EQ(Uart.port[0].status & UartStatus::TransmitFull, UartStatus::TransmitFull);
  EXPECT_EQ(LineMemoryTakeSent(1), "");
  // Unmasking IRQ 4 lets the waiting interrupt run at once, with no idle wait or drain.
  PortOut(0x21, 0xEF);
  EXPECT_EQ(LineMemoryTakeSent(1), "cdefg");
  EXPECT_EQ(Uart.port[0].status & UartStatus::TransmitEmpty, UartStatus::TransmitEmpty);
  // Positions are equal in a full ring too, which is why the empty flag is checked as well.
  EXPECT_EQ(Uart.port[0].transmitTail, Uart.port[0].transmitHead);
}

// Text queued in runs: up to the end of the buffer, on from its start, and
// on again once the interrupt has made room, whatever the buffer held before.
TEST_F(UartTest, TextLongerThanTheBufferLeavesWholeAndInOrder) {
  // The text sent before moves the starting point: after "wxyz" in a buffer of five, "ab" takes
  // the last place and then the first. The size of 1 makes every byte wait for room, and the last
  // text, 76 characters, is longer than its buffer of 64.
  const struct {
    uint16_t size;
    const char* before;
    const char* text;
  } cases[] = {
      {1, "", "abc"},
      {5, "", "abcde"},
      {5, "xy", "abcdefghijklm"},
      {5, "wxyz", "ab"},
      {64, "0123456789", "the quick brown fox jumps over the lazy dog, twice over: the quick brown fox"},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh machine and a closed port, since the buffer size is given at open.
    SetUp();
    ASSERT_TRUE(UartOpen(1, 64, c.size));
    UartSetParams(1, 38400, 8, 'N', 1);
    UartWriteText(1, c.before);
    UartDrain(1);
    EXPECT_EQ(LineMemoryTakeSent(1), c.before);
    UartWriteText(1, c.text);
    UartDrain(1);
    EXPECT_EQ(LineMemoryTakeSent(1), c.text) << "buffer of " << c.size << " after \"" << c.before << "\"";
    EXPECT_EQ(Uart.port[0].transmitTail, Uart.port[0].transmitHead);
    UartClose(1);
  }
}

TEST_F(UartTest, QueuedOutputWaitsWhileInterruptsAreOffAndPurgeDropsIt) {
  ASSERT_TRUE(UartOpen(1, 64, 64));
  UartSetParams(1, 38400, 8, 'N', 1);
  PortOut(0x21, 0xFF);  // IRQ 4 masked: the handler cannot run
  UartWriteChar(1, 'a');
  UartWriteChar(1, 'b');
  EXPECT_EQ(LineMemoryTakeSent(1), "");
  // 'o' purges output and 'I' below purges input. The purge comes while the IRQ is still masked,
  // so 'a' and 'b' cannot slip out first.
  UartPurge(1, 'o');
  PortOut(0x21, 0xEF);
  UartWriteChar(1, 'c');
  UartDrain(1);
  EXPECT_EQ(LineMemoryTakeSent(1), "c");
}

TEST_F(UartTest, PurgeOfInputEmptiesTheReceiveBuffer) {
  ASSERT_TRUE(UartOpen(1, 64, 64));
  UartSetParams(1, 38400, 8, 'N', 1);
  LineMemoryInject(1, "old");
  for (int i = 0; i < 5; ++i) PcIdle();
  UartPurge(1, 'I');
  EXPECT_EQ(UartReadChar(1), 0);
  EXPECT_EQ(ReceiveBufferFree(1), 64);
}

TEST_F(UartTest, ModemLinesAreReadFromTheStatusRegister) {
  ASSERT_TRUE(UartOpen(1, 64, 64));
  EXPECT_TRUE(UartCarrier(1));
  EXPECT_FALSE(UartCtsLow(1));
  EXPECT_FALSE(UartTransmitterBusy(1));
  LineMemorySetCts(1, false);
  EXPECT_TRUE(UartCtsLow(1));
  LineMemoryHangUp(1);
  EXPECT_FALSE(UartCarrier(1));
  // Port numbers outside 1 to 4 give false, for carrier and for clear-to-send low alike.
  EXPECT_FALSE(UartCarrier(0));
  EXPECT_FALSE(UartCtsLow(5));
}

// The door's whole path to a host line: the driver, the UART and interrupt
// models and a socket behind COM1, several kilobytes each way.
TEST(UartLoopback, KilobytesBothWaysArriveByteForByte) {
  PcTestReset();
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  setenv("QUIZALMA_COM1", ("fd:" + std::to_string(pair[0])).c_str(), 1);
  PcSerialMachineReset();
  SerialInitialise();
  SerialSetPortTable(kStandardPortTable);
  SerialOpen(1);
  ASSERT_TRUE(SerialState.opened);
  SerialSetBaud(38400);

  std::string payload;
  // 131 is odd, so each run of 256 bytes holds every value once, and i / 256 shifts each run: byte
  // 0 is 0, byte 256 is 1. A lost or repeated block therefore shows up in the comparison.
  for (int i = 0; i < 6000; ++i) payload += static_cast<char>((i * 131 + i / 256) & 0xFF);
  std::string received, echoed;
  const size_t chunk = 1500;
  for (size_t at = 0; at < payload.size(); at += chunk) {
    std::string part = payload.substr(at, chunk);
    ASSERT_EQ(write(pair[1], part.data(), part.size()), static_cast<ssize_t>(part.size()));
    std::string got;
    // The guard turns a lost byte into a failed comparison instead of an endless loop.
    for (int guard = 0; got.size() < part.size() && guard < 100000; ++guard) {
      // The payload contains zero bytes, so readiness is asked for rather than guessed from a zero
      // result.
      if (SerialCharReady()) {
        got += static_cast<char>(SerialReceiveChar());
      } else {
        PcIdle();
      }
    }
    received += got;
    for (char c : got) SerialSendChar(static_cast<uint8_t>(c));
  }
  // Send what is still queued before the port is closed, or the end of the echo could be missing.
  SerialFlush();
  SerialClose(1);
  PcIdle();
  char buffer[4096];
  pollfd ready{pair[1], POLLIN, 0};
  // Stops when the whole echo is in, or when nothing has come for a second.
  while (echoed.size() < payload.size() && poll(&ready, 1, 1000) > 0) {
    ssize_t n = read(pair[1], buffer, sizeof buffer);
    if (n <= 0) break;
    echoed.append(buffer, n);
  }
  EXPECT_EQ(received, payload);
  EXPECT_EQ(echoed, payload);

  // Reset the machine while the socket is still open, and remove the variable so that later tests
  // do not find a closed descriptor behind COM1.
  PcSerialMachineReset();
  unsetenv("QUIZALMA_COM1");
  close(pair[0]);
  close(pair[1]);
}

}  // namespace
