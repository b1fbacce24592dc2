/*
 * Exercises the common serial interface over its two drivers, the UART and the FOSSIL, with COM1
 * to COM4 attached to lines in memory. A test picks a driver, opens a port and sets the rate, then
 * injects bytes as the caller or takes what the door sent. Idle waits matter here: they let
 * received bytes reach the UART driver, and a scripted handler can change the line in the middle
 * of a wait. The last test puts a pipe behind COM1 to see when held output really leaves.
 */
#include "serial/serial.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "pc/dos.h"
#include "pc/fossil_service.h"
#include "pc/idle.h"
#include "pc/program.h"
#include "pc/serial_machine.h"
#include "serial/fossil.h"
#include "serial/uart.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/scripted_idle.h"

namespace {

// AH of each recorded interrupt 14h call, in call order.
std::vector<uint8_t> FossilFunctions;
// Answers just function 04h, with the 1954h signature by which a FOSSIL reports a successful
// initialisation; other calls are logged and leave the registers as they were.
void RecordingFossil(Registers& regs) {
  FossilFunctions.push_back(regs.ah());
  if (regs.ah() == 0x04) regs.ax = 0x1954;
}

class SerialTest : public ::testing::Test {
 protected:
  // The simulated machine is reset before the serial layer is initialised on it, and the log is
  // emptied because it is a global that outlives each test.
  void SetUp() override {
    PcTestReset();
    PcSerialMachineReset();
    SerialInitialise();
    FossilFunctions.clear();
    for (int com = 1; com <= 4; ++com) LineMemoryAttach(com);
    PortTable table;
    SerialGetPortTable(table);
    SerialSetPortTable(table);
  }
  void TearDown() override { PcSerialMachineReset(); }
};

TEST_F(SerialTest, TheBuiltInPortTableIsTheStandardOne) {
  PortTable table;
  SerialGetPortTable(table);
  // COM1 and COM3 share IRQ 4, COM2 and COM4 share IRQ 3.
  const uint16_t bases[4] = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
  const uint8_t irqs[4] = {4, 3, 4, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(table.base[i], bases[i]);
    EXPECT_EQ(table.irq[i], irqs[i]);
  }
}

TEST_F(SerialTest, OpeningTheUartAgainClosesEveryOpenPortFirst) {
  SerialUseUart();
  SerialOpen(1);
  ASSERT_TRUE(SerialState.opened);
  SerialOpen(2);
  EXPECT_TRUE(SerialState.opened);
  EXPECT_FALSE(Uart.port[0].open);
  EXPECT_TRUE(Uart.port[1].open);
  SerialOpen(2);  // the same port again is reopened, not refused
  EXPECT_TRUE(SerialState.opened);
  // There is no port 7, yet the failed open has still closed COM2.
  SerialOpen(7);
  EXPECT_FALSE(SerialState.opened);
  EXPECT_FALSE(Uart.port[1].open);
}

TEST_F(SerialTest, SendsAndReceivesThroughTheUart) {
  SerialOpen(2);
  SerialSetBaud(19200);
  EXPECT_EQ(LineMemorySpeed(2), 19200u);
  for (char c : std::string("Welcome\r\n")) SerialSendChar(c);
  SerialFlush();
  EXPECT_EQ(LineMemoryTakeSent(2), "Welcome\r\n");
  LineMemoryInject(2, "y");
  // The byte is on the line but not yet in the driver's buffer; the idle wait lets the receive
  // interrupt bring it in.
  EXPECT_FALSE(SerialCharReady());
  PcIdle();
  EXPECT_TRUE(SerialCharReady());
  EXPECT_EQ(SerialReceiveChar(), 'y');
  EXPECT_TRUE(SerialCarrier());
  SerialClose(2);
  EXPECT_FALSE(Uart.port[1].open);
}

// Zero is also a valid received byte, so a caller has to ask SerialCharReady to tell the two
// apart.
TEST_F(SerialTest, ReceiveWithNothingReceivedGivesZeroForBothDrivers) {
  for (bool fossil : {false, true}) {
    SCOPED_TRACE(fossil ? "FOSSIL" : "UART");
    if (fossil) {
      SerialUseFossil();
    } else {
      SerialUseUart();
    }
    SerialOpen(1);
    ASSERT_TRUE(SerialState.opened);
    SerialSetBaud(2400);
    EXPECT_FALSE(SerialCharReady());
    EXPECT_EQ(SerialReceiveChar(), 0);
    SerialClose(1);
  }
}

TEST_F(SerialTest, TheFossilPathCarriesBytesToTheLine) {
  SerialUseFossil();
  SerialOpen(3);
  ASSERT_TRUE(SerialState.opened);
  // The FOSSIL counts ports from zero, so COM3 is 2.
  EXPECT_EQ(FossilDriver.port, 2);
  SerialSetBaud(9600);
  EXPECT_EQ(LineMemorySpeed(3), 9600u);
  for (char c : std::string("Hi")) SerialSendChar(c);
  SerialFlush();
  EXPECT_EQ(LineMemoryTakeSent(3), "Hi");
  LineMemoryInject(3, "n");
  // Unlike the UART test, no idle wait is needed before the byte is seen.
  EXPECT_TRUE(SerialCharReady());
  EXPECT_EQ(SerialReceiveChar(), 'n');
  EXPECT_TRUE(SerialCarrier());
  LineMemoryHangUp(3);
  EXPECT_FALSE(SerialCarrier());
}

TEST_F(SerialTest, WithoutAResidentFossilTheOpenFails) {
  FossilServiceSetResident(false);
  SerialUseFossil();
  SerialOpen(1);
  EXPECT_FALSE(SerialState.opened);
}

TEST_F(SerialTest, OpeningAFossilReleasesItThenInitialises) {
  PcSetSoftwareInterrupt(0x14, RecordingFossil);
  SerialUseFossil();
  SerialOpen(1);
  EXPECT_TRUE(SerialState.opened);
  SerialSetBaud(2400);
  SerialClose(1);
  // Open gives 05h (release) and 04h (initialise), setting the rate gives 00h, and close gives 05h
  // again.
  EXPECT_EQ(FossilFunctions, (std::vector<uint8_t>{0x05, 0x04, 0x00, 0x05}));
}

TEST_F(SerialTest, XFossilOnlyEmptiesTheBuffersAndNeverSetsTheRate) {
  FossilServiceSetResident(false);  // it answers nothing, and still the open succeeds
  SerialState.xFossil = true;
  SerialUseFossil();
  SerialOpen(1);
  EXPECT_TRUE(SerialState.opened);

  // Recording starts after the first open, so the log covers the second open and the rate call:
  // 09h and 0Ah purge output and input, and no 00h follows.
  PcSetSoftwareInterrupt(0x14, RecordingFossil);
  SerialOpen(2);
  SerialSetBaud(2400);
  EXPECT_TRUE(SerialState.opened);
  EXPECT_EQ(FossilFunctions, (std::vector<uint8_t>{0x09, 0x0A}));
}

// Counters kept in a global because the exit and idle handlers are plain functions that cannot
// capture a test's locals.
struct EndLog {
  int exitHandlerRuns = 0;
  int idleWaits = 0;
} Ends;

void CountingExitHandler() { ++Ends.exitHandlerRuns; }

// The caller hangs up while the door waits for clear-to-send.
void HangUpOnThirdIdle() {
  // Carrier drops in the third wait, so a send that returns after exactly three waits noticed it
  // at once.
  if (++Ends.idleWaits == 3) LineMemoryHangUp(1);
}

// Ending the call is the door's decision (its console test covers the end).
TEST_F(SerialTest, AHangUpWhileWaitingForClearToSendGivesUpTheByteAndEndsNothing) {
  Ends = EndLog{};
  SerialOpen(1);
  SerialSetBaud(38400);
  LineMemorySetCts(1, false);
  PcSetExitProc(CountingExitHandler);
  PcIdleTestSetHandler(HangUpOnThirdIdle);
  EXPECT_FALSE(SerialSendChar('x'));
  EXPECT_EQ(Ends.exitHandlerRuns, 0);
  EXPECT_EQ(Ends.idleWaits, 3);  // the wait gave up time slices, it did not spin
  EXPECT_EQ(LineMemoryTakeSent(1), "");
}

TEST_F(SerialTest, OutputWaitsForClearToSendAndThenGoes) {
  SerialOpen(1);
  SerialSetBaud(38400);
  LineMemorySetCts(1, false);
  // Clear-to-send comes back in the first idle wait, so the send finishes only if its wait loop
  // really idles.
  PcIdleTestSetHandler([] { LineMemorySetCts(1, true); });
  SerialSendChar('!');
  EXPECT_EQ(LineMemoryTakeSent(1), "!");
}

}  // namespace

// A reply to a key must not sit in the line's output buffer for a whole idle
// wait: the wait sends what is held before it blocks.
namespace {
int IdleReadFd = -1;
std::string SeenDuringWait;
void ReadPipeDuringWait() {
  char buffer[64];
  // The pipe is non-blocking, so with nothing sent this read fails at once instead of hanging the
  // test.
  ssize_t got = read(IdleReadFd, buffer, sizeof buffer);
  if (got > 0) SeenDuringWait.append(buffer, size_t(got));
}
}  // namespace

TEST(SerialIdle, HeldOutputLeavesBeforeTheWaitBlocks) {
  PcTestReset();
  int pipeFds[2];
  ASSERT_EQ(pipe2(pipeFds, O_NONBLOCK), 0);
  // COM1 becomes the pipe's write end. The variable is set before the machine is reset and the
  // port opened.
  setenv("QUIZALMA_COM1", ("fd:" + std::to_string(pipeFds[1])).c_str(), 1);
  PcSerialMachineReset();
  SerialInitialise();
  PortTable table;
  SerialGetPortTable(table);
  SerialSetPortTable(table);
  SerialUseUart();
  SerialOpen(1);
  SerialSetBaud(38400);
  IdleReadFd = pipeFds[0];
  SeenDuringWait.clear();
  PcIdleTestSetHandler(ReadPipeDuringWait);
  SerialSendChar('k');
  // The handler runs in place of the wait. Were the byte sent only after it, the handler would
  // find the pipe empty and record nothing.
  PcIdle();
  EXPECT_EQ(SeenDuringWait, "k");
  // Close the port and reset the machine before closing the descriptors they use.
  SerialClose(1);
  PcSerialMachineReset();
  unsetenv("QUIZALMA_COM1");
  close(pipeFds[0]);
  close(pipeFds[1]);
}
