/*
 * Drives a pair of cascaded interrupt controllers through their command and mask ports and checks
 * which IRQ they hand out next. The usual round is PicSetLines to set the levels of the request
 * lines, PicAcknowledge to take the winning IRQ or -1, and an end-of-interrupt command to release
 * it. The controller's state outlives a test, so the fixture resets it first.
 */
#include "pc/pic.h"

#include <gtest/gtest.h>

namespace {

class PicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PicReset();
    // The masks are cleared after the reset because the reset itself masks nearly everything (FBh
    // and FFh); in the other order no request would get through.
    PicWrite(kPicMasterMask, 0x00);
    PicWrite(kPicSlaveMask, 0x00);
  }
};

TEST_F(PicTest, MasksAreReadBackAsWritten) {
  PicWrite(kPicMasterMask, 0xA5);
  PicWrite(kPicSlaveMask, 0x5A);
  EXPECT_EQ(PicRead(kPicMasterMask), 0xA5);
  EXPECT_EQ(PicRead(kPicSlaveMask), 0x5A);
}

TEST_F(PicTest, ARisingLineIsServedOnceUntilItRisesAgain) {
  PicSetLines(1u << 4);
  EXPECT_EQ(PicAcknowledge(), 4);
  PicWrite(kPicMasterCommand, kPicNonSpecificEoi);
  EXPECT_EQ(PicAcknowledge(), -1);  // still high: no new edge
  PicSetLines(0);
  PicSetLines(1u << 4);
  EXPECT_EQ(PicAcknowledge(), 4);
}

TEST_F(PicTest, AMaskedRequestWaitsForItsMaskBitToClear) {
  PicWrite(kPicMasterMask, 1u << 3);
  PicSetLines(1u << 3);
  EXPECT_EQ(PicAcknowledge(), -1);
  PicWrite(kPicMasterMask, 0x00);
  EXPECT_EQ(PicAcknowledge(), 3);
}

TEST_F(PicTest, InServiceBlocksLowerPrioritiesUntilEndOfInterrupt) {
  PicSetLines(1u << 3);
  EXPECT_EQ(PicAcknowledge(), 3);
  PicSetLines((1u << 3) | (1u << 4) | (1u << 1));
  EXPECT_EQ(PicAcknowledge(), 1);  // higher priority nests
  PicWrite(kPicMasterCommand, kPicNonSpecificEoi);  // ends IRQ 1
  EXPECT_EQ(PicAcknowledge(), -1);                  // IRQ 4 waits behind IRQ 3
  PicWrite(kPicMasterCommand, kPicNonSpecificEoi);  // ends IRQ 3
  EXPECT_EQ(PicAcknowledge(), 4);
}

TEST_F(PicTest, SlaveIrqsComeThroughTheCascadeAndNeedBothEnds) {
  PicSetLines(1u << 10);
  EXPECT_EQ(PicAcknowledge(), 10);
  // 0Bh makes the next read of the command port return the in-service bits. IRQ 10 is input 2 of
  // the slave, so the slave shows bit 2 while the master shows only the cascade.
  PicWrite(kPicMasterCommand, 0x0B);
  EXPECT_EQ(PicRead(kPicMasterCommand), 1u << kPicCascadeIrq);
  PicWrite(kPicSlaveCommand, 0x0B);
  EXPECT_EQ(PicRead(kPicSlaveCommand), 1u << 2);

  // IRQ 10 stays high and so gives no new edge; only IRQ 11 is a new request.
  PicSetLines((1u << 10) | (1u << 11));
  PicWrite(kPicSlaveCommand, kPicNonSpecificEoi);
  EXPECT_EQ(PicAcknowledge(), -1);  // the master still has the cascade in service
  PicWrite(kPicMasterCommand, kPicNonSpecificEoi);
  EXPECT_EQ(PicAcknowledge(), 11);
}

TEST_F(PicTest, TheCascadeIsMaskedWithTheMastersBit2) {
  PicWrite(kPicMasterMask, 1u << kPicCascadeIrq);
  PicSetLines(1u << 12);
  EXPECT_EQ(PicAcknowledge(), -1);
  PicWrite(kPicMasterMask, 0x00);
  EXPECT_EQ(PicAcknowledge(), 12);
}

TEST_F(PicTest, PowersOnWithEverythingMaskedButTheCascade) {
  PicReset();
  EXPECT_EQ(PicRead(kPicMasterMask), 0xFB);
  EXPECT_EQ(PicRead(kPicSlaveMask), 0xFF);
}

}  // namespace
