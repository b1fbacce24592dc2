/*
 * Checks the FOSSIL calls against a fake driver installed on interrupt 0x14. A call under test
 * loads registers and raises the interrupt; FakeService records them, then answers from the global
 * Fake, which a test can script beforehand. The tests then compare the results and the recorded
 * function numbers in AH, in order. SetUp replaces Fake and selects port 2, which is why DX is
 * expected to be 2.
 */
#include "serial/fossil.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/dos.h"
#include "pc/serial_machine.h"
#include "serial/serial.h"
#include "tests/doubles/pc_testing.h"

namespace {

// A FOSSIL driver that records each call and answers from a script.
struct FakeFossil {
  std::vector<Registers> calls;
  uint16_t statusAx = 0x6008;  // nothing received, no carrier
  uint8_t receivedByte = 0;
  uint16_t initAx = 0x1954;
} Fake;

void FakeService(Registers& regs) {
  // Copied before the switch overwrites AX, so the record keeps the function number and AL as they
  // were sent.
  Fake.calls.push_back(regs);
  switch (regs.ah()) {
    case 0x02: regs.ax = Fake.receivedByte; break;
    case 0x03: regs.ax = Fake.statusAx; break;
    case 0x04: regs.ax = Fake.initAx; break;
    default: break;
  }
}

std::vector<uint8_t> Functions() {
  std::vector<uint8_t> functions;
  for (const Registers& r : Fake.calls) functions.push_back(r.ah());
  return functions;
}

class FossilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    PcSerialMachineReset();
    SerialInitialise();
    // Fake outlives a test, so without this its recorded calls and scripted answers would leak
    // into the next one.
    Fake = FakeFossil{};
    PcSetSoftwareInterrupt(0x14, FakeService);
    FossilSelectPort(2);
  }
  void TearDown() override { PcSerialMachineReset(); }
};

TEST_F(FossilTest, SetBaudSendsTheLineByteForTheRate) {
  struct Case {
    uint32_t rate;
    uint8_t al;
  };
  // The low five bits stay 0x03 and the top three choose the rate: 2400 gives 101 and so 0xA3.
  // With only eight codes, rates share them: 300 and 57600 both expect 0x43, and 14400 expects the
  // same 0x03 as 19200.
  for (const Case& c : {Case{2400, 0xA3}, Case{110, 0x03}, Case{300, 0x43}, Case{600, 0x63},
                        Case{1200, 0x83}, Case{4800, 0xC3}, Case{9600, 0xE3}, Case{19200, 0x03},
                        Case{38400, 0x23}, Case{57600, 0x43}, Case{76800, 0x63},
                        Case{115200, 0x83}, Case{14400, 0x03}}) {
    Fake.calls.clear();
    FossilSetBaud(c.rate);
    ASSERT_EQ(Fake.calls.size(), 1u);
    EXPECT_EQ(Fake.calls[0].ah(), 0x00) << c.rate;
    EXPECT_EQ(Fake.calls[0].al(), c.al) << c.rate;
    EXPECT_EQ(Fake.calls[0].dx, 2);
  }
}

TEST_F(FossilTest, ReceiveWithNothingWaitingMakesOnlyTheStatusCall) {
  // Zero stands for nothing waiting, so the result alone can't be told from a received NUL.
  EXPECT_EQ(FossilReceive(), 0);
  EXPECT_EQ(Functions(), std::vector<uint8_t>{0x03});
}

TEST_F(FossilTest, ReceiveTakesTheByteAfterTheStatusShowsData) {
  // AH is 0x01, so its bit 0 reports a waiting byte.
  Fake.statusAx = 0x0108;
  Fake.receivedByte = 'Q';
  EXPECT_EQ(FossilReceive(), 'Q');
  EXPECT_EQ(Functions(), (std::vector<uint8_t>{0x03, 0x02}));
}

TEST_F(FossilTest, CarrierIsAlBit7AndDataReadyIsAhBit0) {
  struct Case {
    uint16_t ax;
    bool carrier, ready;
  };
  // 0xFE7F sets all bits but the two under test, which proves that the others are ignored.
  for (const Case& c : {Case{0x0080, true, false}, Case{0x0100, false, true},
                        Case{0xFE7F, false, false}, Case{0x0181, true, true}}) {
    Fake.statusAx = c.ax;
    EXPECT_EQ(FossilCarrier(), c.carrier) << std::hex << c.ax;
    EXPECT_EQ(FossilCharReady(), c.ready) << std::hex << c.ax;
  }
}

TEST_F(FossilTest, InitialiseIsTrueOnlyForTheSignature) {
  EXPECT_TRUE(FossilInit());
  EXPECT_EQ(Fake.calls.back().bx, 0);
  EXPECT_EQ(Fake.calls.back().dx, 2);
  // One off the signature, so a driver that merely answers is not enough.
  Fake.initAx = 0x1955;
  EXPECT_FALSE(FossilInit());
}

TEST_F(FossilTest, EachOperationIsItsFunction) {
  FossilSend('x');
  FossilDeinit();
  FossilFlushOutput();
  FossilPurgeOutput();
  FossilPurgeInput();
  // The exact list also shows that sending makes no status call first.
  EXPECT_EQ(Functions(), (std::vector<uint8_t>{0x01, 0x05, 0x08, 0x09, 0x0A}));
  EXPECT_EQ(Fake.calls[0].al(), 'x');
}

}  // namespace
