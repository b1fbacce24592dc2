/*
 * Drives the emulated serial card purely through port reads and writes, the way a program on the
 * machine would, and checks what the registers report back. The in-memory line on the far side
 * plays the modem: the tests inject bytes, errors and signal changes there and collect what the
 * card sent. Most tests start from a fixture that resets the machine and attaches that line; the
 * transmit comparison does the same steps itself, because it needs a fresh machine twice for each
 * case.
 */
#include "pc/uart_model.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/interrupts.h"
#include "pc/pic.h"
#include "pc/port_io.h"
#include "pc/serial_machine.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/pc_testing.h"

namespace {

using namespace UartBit;
constexpr uint16_t kBase = 0x2F8;  // COM2

uint8_t In(uint8_t reg) { return PortIn(kBase + reg); }
void Out(uint8_t reg, uint8_t value) { PortOut(kBase + reg, value); }

class UartModelTest : public ::testing::Test {
 protected:
  // The line is attached only after both resets. Without the closing Msr read the exact
  // comparisons of modem status below would also see change bits left from attaching.
  void SetUp() override {
    PcTestReset();
    PcSerialMachineReset();
    LineMemoryAttach(2);
    In(UartReg::Msr);  // the line's carrier and CTS came up: clear those changes
  }
};

// All enabled causes are made pending together, then each is cleared through its own register: Lsr
// for the break, Data for the byte, Msr for the carrier change. After each clearing Iir has to
// name the next in rank.
TEST_F(UartModelTest, ReportsThePendingInterruptOfHighestPriority) {
  Out(UartReg::Ier, IerReceived | IerTransmit | IerLineStatus | IerModemStatus);
  // Enabling the transmit interrupt with the holding register empty raises it.
  EXPECT_EQ(In(UartReg::Iir), IirTransmit);
  EXPECT_EQ(In(UartReg::Iir), IirNone);  // reading it acknowledged it

  // The events come in the reverse of their priority, so the order later seen in Iir can only come
  // from ranking and not from arrival.
  LineMemorySetCarrier(2, false);
  LineMemoryInject(2, "r");
  LineMemoryLineError(2, LsrBreak);
  In(UartReg::Scratch);
  EXPECT_EQ(In(UartReg::Iir), IirLineStatus);
  // This one read reports both bits but clears only the break; the byte stays ready until Data is
  // read.
  EXPECT_EQ(In(UartReg::Lsr) & (LsrBreak | LsrDataReady), LsrBreak | LsrDataReady);
  EXPECT_EQ(In(UartReg::Iir), IirReceived);
  EXPECT_EQ(In(UartReg::Data), 'r');
  EXPECT_EQ(In(UartReg::Iir), IirModemStatus);
  // The carrier has gone, so its change bit is set while MsrDcd itself is clear.
  EXPECT_EQ(In(UartReg::Msr) & (MsrDcd | MsrDeltaDcd), MsrDeltaDcd);
  EXPECT_EQ(In(UartReg::Iir), IirNone);
}

// A disabled source keeps Iir quiet but still shows in the status register, which is what a
// program that polls relies on.
TEST_F(UartModelTest, DisabledSourcesRaiseNothing) {
  Out(UartReg::Ier, 0);
  LineMemoryInject(2, "r");
  LineMemorySetCts(2, false);
  In(UartReg::Scratch);
  EXPECT_EQ(In(UartReg::Iir), IirNone);
  EXPECT_EQ(In(UartReg::Lsr) & LsrDataReady, LsrDataReady);
}

TEST_F(UartModelTest, HandsOneReceivedByteAtATimeAndLosesNone) {
  LineMemoryInject(2, "hello");
  std::string got;
  // Twenty polls for five bytes: the fifteen spare ones must find the ready bit clear, or extra
  // characters would end up in got.
  for (int i = 0; i < 20; ++i) {
    if (In(UartReg::Lsr) & LsrDataReady) got += static_cast<char>(In(UartReg::Data));
  }
  EXPECT_EQ(got, "hello");
}

TEST_F(UartModelTest, SendsEveryTransmittedByteToTheLineAtOnce) {
  for (char c : std::string("AT\r")) {
    // The holding register has to be empty again right after the previous write, with no wait in
    // between.
    EXPECT_TRUE(In(UartReg::Lsr) & LsrThre);
    Out(UartReg::Data, c);
  }
  EXPECT_EQ(In(UartReg::Lsr) & (LsrThre | LsrTemt), LsrThre | LsrTemt);
  EXPECT_EQ(LineMemoryTakeSent(2), "AT\r");
}

// What a transmit loop leaves behind on the card, the controller and the line.
struct AfterTransmitLoop {
  // sent counts the bytes the loop handed to the card and line holds what reached the far end.
  // They can differ: with the divisor latch open, bytes count as sent while none goes down the
  // line.
  int sent;
  std::string line;
  uint8_t requests, lines, lineErrors, divisorLow;
  bool transmitPending;
  // Defaulted, so a member added to the struct is compared without further work; the failure
  // message below has to be extended by hand.
  bool operator==(const AfterTransmitLoop&) const = default;
};

// The loop in one call with interrupts off, or written out access by
// access: the card, the controller and the line end the same either way.
TEST(UartModelTransmitRun, EndsAsTheSingleAccessesDo) {
  // lineError is the status bit to raise beforehand, 0 for none, and ready is the mask the loop
  // tests between bytes.
  const struct {
    const char* description;
    uint8_t ier, mcr, lineError, ready;
    bool acknowledged, latchOpen;
  } cases[] = {
      {"transmit interrupt raised by the first byte", IerTransmit, McrOut2, 0, LsrThre, true, false},
      {"transmit interrupt already due", IerTransmit, McrOut2, 0, LsrThre, false, false},
      {"a line error taken away by the first status read", IerLineStatus, McrOut2, LsrBreak, LsrThre, true, false},
      {"line error and transmit interrupt", IerLineStatus | IerTransmit, McrOut2, LsrParity, LsrThre, true, false},
      {"interrupt output gated off", IerTransmit, 0, 0, LsrThre, true, false},
      {"stops when the status lacks the ready bit", IerTransmit, McrOut2, 0, LsrDataReady, true, false},
      {"divisor latch open: the bytes go to the latch", IerTransmit, McrOut2, 0, LsrThre, true, true},
  };
  const std::string text = "ATZ\r";
  for (const auto& c : cases) {
    AfterTransmitLoop after[2];
    // Way 0 makes the single call and way 1 the separate accesses. Each starts from a full reset,
    // so the second inherits nothing from the first.
    for (int way = 0; way < 2; ++way) {
      PcTestReset();
      PcSerialMachineReset();
      LineMemoryAttach(2);
      In(UartReg::Msr);
      Out(UartReg::Mcr, McrDtr | McrRts | c.mcr);
      Out(UartReg::Ier, c.ier);
      // Enabling the transmit interrupt with an empty holding register raises it at once. This
      // read acknowledges it; the case that skips the read enters the loop with the interrupt
      // still due.
      if (c.acknowledged) In(UartReg::Iir);
      if (c.lineError) LineMemoryLineError(2, c.lineError);
      if (c.latchOpen) Out(UartReg::Lcr, 0x83);
      In(UartReg::Scratch);
      // Interrupts stay off until the snapshot is taken, so that a request raised by the loop is
      // still in the controller when Pic.master is copied.
      PcDisableInterrupts();
      const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
      int sent = 0;
      if (way == 0) {
        sent = PortOutWhileReady(kBase + UartReg::Data, kBase + UartReg::Lsr, c.ready, bytes, int(text.size()));
      } else {
        // The first byte goes out unchecked, and status is read only between bytes, not after the
        // last. With LsrDataReady as the mask and nothing received, the loop stops at sent = 1.
        while (sent < int(text.size())) {
          Out(UartReg::Data, bytes[sent++]);
          if (sent == int(text.size()) || !(In(UartReg::Lsr) & c.ready)) break;
        }
      }
      const UartModel& uart = UartModels.port[1];
      after[way] = {sent, LineMemoryTakeSent(2), Pic.master.requests, Pic.master.lines, uart.lineErrors,
                    uint8_t(uart.divisor & 0xFF), uart.transmitPending};
      PcEnableInterrupts();
    }
    EXPECT_TRUE(after[0] == after[1]) << c.description << ": sent " << after[0].sent << " / " << after[1].sent
                                      << ", line \"" << after[0].line << "\" / \"" << after[1].line
                                      << "\", requests " << int(after[0].requests) << " / " << int(after[1].requests);
  }
}

TEST_F(UartModelTest, TheDivisorLatchSetsTheLineSpeed) {
  Out(UartReg::Lcr, 0x03 | LcrDlab);
  Out(UartReg::Data, 48);
  // While the latch is open the Data and Ier offsets reach the low and high divisor bytes. 48 +
  // 256 * 0 gives 115200 / 48 = 2400 bits per second.
  Out(UartReg::Ier, 0);
  EXPECT_EQ(In(UartReg::Data), 48);
  EXPECT_EQ(In(UartReg::Ier), 0);
  Out(UartReg::Lcr, 0x03);
  EXPECT_EQ(LineMemorySpeed(2), 2400u);
  EXPECT_EQ(In(UartReg::Lcr), 0x03);
  EXPECT_TRUE(LineMemoryTakeSent(2).empty());  // latch writes are not data
}

TEST_F(UartModelTest, TheLineControlRegisterSetsTheCharacterFormat) {
  struct Case {
    uint8_t lcr;
    const char* format;
  };
  // Bits 0-1 give the data bits less five, bit 2 the stop bits, bits 3-5 the parity. 0x1A is 011 0
  // 10 in binary: even parity, one stop bit, 2 + 5 = 7 data bits, so 7E1.
  for (const Case& c : {Case{0x1A, "7E1"}, Case{0x0F, "8O2"}, Case{0x28, "5M1"},
                        Case{0x3D, "6S2"}, Case{0x03, "8N1"}}) {
    Out(UartReg::Lcr, c.lcr);
    EXPECT_EQ(LineMemoryFormat(2), c.format) << int(c.lcr);
  }
  Out(UartReg::Lcr, 0x1A);
  // Attaching again empties the format the line has recorded, so any format set by the two latch
  // writes would show.
  LineMemoryAttach(2);
  Out(UartReg::Lcr, 0x1A | LcrDlab);
  Out(UartReg::Lcr, 0x1A);
  EXPECT_EQ(LineMemoryFormat(2), "");  // the divisor latch alone changes no format
}

TEST_F(UartModelTest, ModemControlDrivesDtr) {
  // Both writes carry the same RTS and OUT2 bits, which leaves DTR as the only difference.
  Out(UartReg::Mcr, McrRts | McrOut2);
  EXPECT_FALSE(LineMemoryDtr(2));
  Out(UartReg::Mcr, McrDtr | McrRts | McrOut2);
  EXPECT_TRUE(LineMemoryDtr(2));
  EXPECT_EQ(In(UartReg::Mcr), McrDtr | McrRts | McrOut2);
}

TEST_F(UartModelTest, ModemStatusShowsLinesAndChangesSinceTheLastRead) {
  EXPECT_EQ(In(UartReg::Msr), MsrCts | MsrDsr | MsrDcd);
  LineMemorySetCts(2, false);
  EXPECT_EQ(In(UartReg::Msr), MsrDsr | MsrDcd | MsrDeltaCts);
  EXPECT_EQ(In(UartReg::Msr), MsrDsr | MsrDcd);
  LineMemoryHangUp(2);
  // CTS was already down before the hang-up, so only carrier and DSR report a change.
  EXPECT_EQ(In(UartReg::Msr), MsrDeltaDcd | MsrDeltaDsr);
}

TEST_F(UartModelTest, CardsMoveWhereThePortTablePutsThem) {
  UartModelPlace(2, 0x2E0, 5);
  EXPECT_EQ(UartModelAt(0x2E0 + UartReg::Msr), 2);
  // UartModelAt gives the card's number counted from one, and 0 where no card answers.
  EXPECT_EQ(UartModelAt(kBase), 0);
  EXPECT_EQ(PortIn(kBase + UartReg::Scratch), 0xFF);  // nothing answers there now
}

}  // namespace
