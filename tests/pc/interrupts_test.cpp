/*
 * Follows a received byte from the in-memory line through the COM1 UART and the interrupt
 * controller to a handler in the vector table. The fixture installs ReceiveHandler and opens each
 * gate on that path: the controller's mask, the UART's interrupt enable and Out2. Delivery happens
 * at port accesses and in idle waits, so a test injects bytes, touches a port or idles, and then
 * reads Log.
 */
#include "pc/interrupts.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/idle.h"
#include "pc/pic.h"
#include "pc/port_io.h"
#include "pc/serial_machine.h"
#include "pc/uart_model.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/pc_testing.h"

namespace {

constexpr uint16_t kCom1 = 0x3F8;
// The master controller maps IRQ n to vector 8 + n, so IRQ 4 is 12, or 0x0C.
constexpr uint8_t kIrq4Vector = 0x0C;

struct HandlerLog {
  int calls = 0;
  int nested = 0;
  bool depth = false;
  // Starts true so that a false seen later can only come from the handler having run with
  // interrupts disabled.
  bool flagSeen = true;
  std::string received;
} Log;

// Takes every received byte, as a driver's handler would, then ends the
// interrupt. It touches the ports while running, which must not re-enter it.
void ReceiveHandler() {
  if (Log.depth) ++Log.nested;
  Log.depth = true;
  ++Log.calls;
  Log.flagSeen = PcInterruptsEnabled();
  // The mask keeps the pending bit and two cause bits and drops the FIFO bits above them.
  while ((PortIn(kCom1 + UartReg::Iir) & 0x07) == UartBit::IirReceived) {
    Log.received += static_cast<char>(PortIn(kCom1 + UartReg::Data));
  }
  // Until this command the controller holds IRQ 4 in service and passes no further one on.
  PortOut(kPicMasterCommand, kPicNonSpecificEoi);
  Log.depth = false;
}

class InterruptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    PcSerialMachineReset();
    Log = HandlerLog{};
    LineMemoryAttach(1);
    PcSetIntVec(kIrq4Vector, ReceiveHandler);
    // A set bit masks its IRQ: 0xFF without bit 4 is 0xEF, which lets IRQ 4 alone through.
    PortOut(kPicMasterMask, 0xFF & ~(1u << 4));
    PortOut(kCom1 + UartReg::Ier, UartBit::IerReceived);
    PortOut(kCom1 + UartReg::Mcr, UartBit::McrDtr | UartBit::McrRts | UartBit::McrOut2);
  }
};

TEST_F(InterruptsTest, RunsTheHandlerWithInterruptsDisabledAndNeverNested) {
  LineMemoryInject(1, "abc");
  for (int i = 0; i < 10; ++i) PortIn(kCom1 + UartReg::Lsr);
  EXPECT_EQ(Log.received, "abc");
  EXPECT_EQ(Log.calls, 3);  // one byte reaches the UART per access from outside the handler
  EXPECT_EQ(Log.nested, 0);
  EXPECT_FALSE(Log.flagSeen);
  EXPECT_TRUE(PcInterruptsEnabled());
}

TEST_F(InterruptsTest, WaitsWhileInterruptsAreDisabled) {
  PcDisableInterrupts();
  LineMemoryInject(1, "x");
  // The scratch register plays no part in receiving; reading it just gives a pending interrupt its
  // chance to run.
  for (int i = 0; i < 5; ++i) PortIn(kCom1 + UartReg::Scratch);
  EXPECT_EQ(Log.calls, 0);
  PcEnableInterrupts();
  PortIn(kCom1 + UartReg::Scratch);
  EXPECT_EQ(Log.received, "x");
}

TEST_F(InterruptsTest, IdleWaitsDeliverWithoutAnyPortAccess) {
  LineMemoryInject(1, "k");
  PcIdle();
  EXPECT_EQ(Log.received, "k");
}

TEST_F(InterruptsTest, OutTwoGatesTheUartsInterruptLine) {
  PortOut(kCom1 + UartReg::Mcr, UartBit::McrDtr | UartBit::McrRts);
  LineMemoryInject(1, "q");
  PcIdle();
  EXPECT_EQ(Log.calls, 0);
  PortOut(kCom1 + UartReg::Mcr, UartBit::McrDtr | UartBit::McrRts | UartBit::McrOut2);
  // The held byte comes through on the very write that sets Out2, with no further access or idle
  // wait.
  EXPECT_EQ(Log.received, "q");
}

TEST_F(InterruptsTest, VectorsAreReadBackAsSet) {
  InterruptHandler before = PcGetIntVec(0x72);
  EXPECT_NE(before, nullptr);
  PcSetIntVec(0x72, ReceiveHandler);
  EXPECT_EQ(PcGetIntVec(0x72), ReceiveHandler);
}

TEST_F(InterruptsTest, AnUnclaimedIrqIsEndedByThePowerOnHandler) {
  // The fixture has put ReceiveHandler in the vector. Resetting again brings back the power-on
  // handler, after which line, mask and UART must be set up anew.
  PcSerialMachineReset();
  LineMemoryAttach(1);
  PortOut(kPicMasterMask, 0xFF & ~(1u << 4));
  PortOut(kCom1 + UartReg::Ier, UartBit::IerReceived);
  PortOut(kCom1 + UartReg::Mcr, UartBit::McrOut2);
  LineMemoryInject(1, "z");
  PcIdle();
  // Command 0x0B makes the next read return the in-service register, where an IRQ 4 not ended
  // would show as 0x10.
  PortOut(kPicMasterCommand, 0x0B);
  EXPECT_EQ(PortIn(kPicMasterCommand), 0);  // nothing left in service
}

}  // namespace
