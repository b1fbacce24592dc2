/*
 * Tests a FOSSIL serial driver reached through interrupt 0x14, with a line in memory in place of a
 * real port. Tests inject bytes on the far side, call driver functions, and take back what was
 * sent. Output is buffered: it reaches the line during a status call, a flush or an idle wait, so
 * a test must make one of these before it looks.
 */
#include "pc/fossil_service.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/dos.h"
#include "pc/idle.h"
#include "pc/serial_machine.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/scripted_idle.h"

namespace {

Registers Call(uint8_t function, uint16_t dx, uint8_t al = 0) {
  Registers regs;
  regs.setAh(function);
  regs.setAl(al);
  regs.dx = dx;
  Intr(0x14, regs);
  return regs;
}

class FossilServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    PcSerialMachineReset();
    LineMemoryAttach(2);
  }
};

TEST_F(FossilServiceTest, InitialiseAnswersWithTheSignature) {
  Registers regs = Call(0x04, 1);
  EXPECT_EQ(regs.ax, kFossilSignature);
  EXPECT_EQ(regs.bh(), 5);
}

TEST_F(FossilServiceTest, ANonResidentDriverChangesNoRegister) {
  FossilServiceSetResident(false);
  Registers regs;
  // Nonzero values go in, so registers left alone can be told from registers cleared.
  regs.ax = 0x0400;
  regs.bx = 0x1234;
  regs.dx = 1;
  Intr(0x14, regs);
  EXPECT_EQ(regs.ax, 0x0400);
  EXPECT_EQ(regs.bx, 0x1234);
}

TEST_F(FossilServiceTest, StatusShowsDataReadyAndCarrier) {
  Registers idle = Call(0x03, 1);
  // Bit 0 means received data is waiting; bits 5 and 6 mean there is room to transmit.
  EXPECT_EQ(idle.ah() & 0x61, 0x60);  // nothing received, transmit buffer empty
  EXPECT_EQ(idle.al() & 0x88, 0x88);
  LineMemoryInject(2, "k");
  EXPECT_EQ(Call(0x03, 1).ah() & 0x01, 0x01);
  EXPECT_EQ(Call(0x02, 1).ax, 'k');
  LineMemoryHangUp(2);
  EXPECT_EQ(Call(0x03, 1).al() & 0x80, 0);
}

TEST_F(FossilServiceTest, APortItDoesNotServeShowsNoDataAndNoCarrier) {
  Registers regs = Call(0x03, 7);
  EXPECT_EQ(regs.ah() & 0x01, 0);
  EXPECT_EQ(regs.al() & 0x80, 0);
  EXPECT_NE(Call(0x04, 7).ax, kFossilSignature);
}

TEST_F(FossilServiceTest, TransmittedBytesReachTheLineInOrder) {
  for (char c : std::string("CONNECT")) Call(0x01, 1, c);
  Call(0x08, 1);
  EXPECT_EQ(LineMemoryTakeSent(2), "CONNECT");
}

TEST_F(FossilServiceTest, PurgesDiscardTheirOwnBufferOnly) {
  Call(0x01, 1, 'a');
  LineMemoryInject(2, "b");
  Call(0x03, 1);  // the status call sends "a" and gathers "b"
  // By now "a" has left, "c" is waiting to be sent and "b" to be read. Function 0x09 drops "c" and
  // 0x0A drops "b", so the flush finds nothing to send.
  Call(0x01, 1, 'c');
  Call(0x09, 1);
  Call(0x0A, 1);
  Call(0x08, 1);
  EXPECT_EQ(LineMemoryTakeSent(2), "a");
  EXPECT_EQ(Call(0x03, 1).ah() & 0x01, 0);
}

TEST_F(FossilServiceTest, SetRateTakesTheRateFromBits5To7AndTheFormatFromBits0To4) {
  struct Case {
    uint8_t al;
    uint32_t rate;
    const char* format;
  };
  // 0xA3 is 101 00011: rate code 5 is 2400, and the low bits give 8 data bits, no parity, 1 stop
  // bit. In 0x1A, 000 11010, code 0 is 19200, with 7 data bits and even parity.
  for (const Case& c : {Case{0xA3, 2400, "8N1"}, Case{0x1A, 19200, "7E1"},
                        Case{0x2F, 38400, "8O2"}, Case{0xF0, 9600, "5N1"}}) {
    Call(0x00, 1, c.al);
    EXPECT_EQ(LineMemorySpeed(2), c.rate) << int(c.al);
    EXPECT_EQ(LineMemoryFormat(2), c.format) << int(c.al);
  }
}

TEST_F(FossilServiceTest, ReceiveWithWaitGivesUpWhenTheCarrierGoes) {
  // No byte is ever injected, so the hang-up during the wait is what ends the call; bit 7 of AH
  // reports the failure.
  PcIdleTestSetHandler([] { LineMemoryHangUp(2); });
  EXPECT_EQ(Call(0x02, 1).ah() & 0x80, 0x80);
}

TEST_F(FossilServiceTest, OutputLeavesDuringIdleWaits) {
  Call(0x01, 1, 'i');
  PcIdle();
  EXPECT_EQ(LineMemoryTakeSent(2), "i");
}

}  // namespace
