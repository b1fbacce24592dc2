/*
 * Tests the software interrupts a DOS program would call, answered from emulated parts: the clock,
 * keyboard, text screen and the settings in Machine. Each test loads registers, raises an
 * interrupt and reads the answer from the registers that come back. State set through the emulated
 * parts must show in the answers, and the other way round. PcTestReset restores that shared state
 * before each test.
 */
#include "pc/dos.h"

#include <gtest/gtest.h>

#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/interrupt_log.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/scripted_idle.h"

namespace {

class DosTest : public ::testing::Test {
 protected:
  void SetUp() override { PcTestReset(); }

  // Returns the registers as the interrupt left them; those a service does not touch still hold
  // the values passed in.
  static Registers Call(uint8_t interrupt, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0,
                        uint16_t dx = 0) {
    Registers r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    Intr(interrupt, r);
    return r;
  }
};

TEST_F(DosTest, GivesTheDateAndTimeOfTheClock) {
  // The weekday is given as 0 but comes back as 2, worked out from the date. Fields are packed by
  // byte: March 9 is 0x0309, 21:05 is 0x1505, and 7 seconds 42 hundredths is 0x072A.
  ClockTestSet(DosDate{2027, 3, 9, 0}, DosTime{21, 5, 7, 42});
  const Registers date = Call(0x21, 0x2A00);
  EXPECT_EQ(date.al(), 2);  // Tuesday
  EXPECT_EQ(date.cx, 2027);
  EXPECT_EQ(date.dx, 0x0309);
  const Registers time = Call(0x21, 0x2C00);
  EXPECT_EQ(time.cx, 0x1505);
  EXPECT_EQ(time.dx, 0x072A);
}

TEST_F(DosTest, AnswersAsDos622WithoutAMultitasker) {
  // The major version is in the low byte and the minor in the high one: 6.22 is 0x1606, as 22 is
  // 0x16.
  EXPECT_EQ(Call(0x21, 0x3000).ax, 0x1606);
  EXPECT_EQ(Call(0x21, 0x3306).bx, 0x1606);
  EXPECT_EQ(Call(0x21, 0x2B01, 0, 0x4445, 0x5351).al(), 0xFF);
  EXPECT_EQ(Call(0x2F, 0x1600).al(), 0x00);
}

TEST_F(DosTest, PosesAsTheMachineTheTestDescribes) {
  Machine.dosMajor = 5;
  Machine.dosMinor = 50;
  Machine.trueVersionBx = 0x3205;
  Machine.desqview = true;
  Machine.windowsAl = 0x03;
  EXPECT_EQ(Call(0x21, 0x3000).ax, 0x3205);
  EXPECT_EQ(Call(0x21, 0x3306).bx, 0x3205);
  EXPECT_NE(Call(0x21, 0x2B01, 0, 0x4445, 0x5351).al(), 0xFF);
  // A different CX is refused even with desqview set, so the flag alone does not decide the
  // answer.
  EXPECT_EQ(Call(0x21, 0x2B01, 0, 0x1234, 0x5351).al(), 0xFF);
  EXPECT_EQ(Call(0x2F, 0x1600).al(), 0x03);
  // Below version 5 the true version call is refused, although trueVersionBx is still set.
  Machine.dosMajor = 4;
  EXPECT_EQ(Call(0x21, 0x3306).al(), 0xFF);
}

TEST_F(DosTest, CtrlBreakSettingIsTheKeyboardsBreakChecking) {
  // The setting is in DL only, so the high byte is masked off.
  EXPECT_EQ(Call(0x21, 0x3300).dx & 0xFF, 0);
  Call(0x21, 0x3301, 0, 0, 0x0001);
  EXPECT_TRUE(KeyboardBreakChecking());
  EXPECT_EQ(Call(0x21, 0x3300).dx & 0xFF, 1);
  Call(0x21, 0x3301, 0, 0, 0x0000);
  EXPECT_FALSE(KeyboardBreakChecking());
}

TEST_F(DosTest, CursorShapeShowsAndHidesTheCursor) {
  Call(0x10, 0x0100, 0, 0x2000);
  EXPECT_TRUE(TextScreen.cursorHidden);
  Call(0x10, 0x0100, 0, 0x0E0F);
  EXPECT_FALSE(TextScreen.cursorHidden);
  EXPECT_EQ(TextScreen.cursorStartLine, 14);
  EXPECT_EQ(TextScreen.cursorEndLine, 15);
}

TEST_F(DosTest, VideoAnswersFollowTheAdapter) {
  struct Case {
    bool ega, mono;
    uint16_t equipment, font;
    uint16_t egaBx, fontCx;
  };
  // In the last row there is no EGA, so BX and CX must come back as passed, 0x0010 and 0x7777; a
  // program recognises the older adapter by that.
  const Case cases[] = {
      {true, false, 0x0020, 16, 0x0003, 16},
      {true, true, 0x0030, 14, 0x0103, 14},
      {false, false, 0x0020, 16, 0x0010, 0x7777},
  };
  for (const Case& c : cases) {
    Machine.egaOrBetter = c.ega;
    Machine.egaMono = c.mono;
    Machine.equipmentWord = c.equipment;
    Machine.fontHeight = c.font;
    EXPECT_EQ(Call(0x10, 0x1200, 0x0010).bx, c.egaBx);
    EXPECT_EQ(Call(0x10, 0x1130, 0x0000, 0x7777).cx, c.fontCx);
    EXPECT_EQ(Call(0x11, 0).ax, c.equipment);
  }
}

int idles = 0;
void CountIdle() { ++idles; }

TEST_F(DosTest, IdleCallsGiveUpATimeSlice) {
  PcIdleTestSetHandler(CountIdle);
  idles = 0;
  Call(0x28, 0);
  EXPECT_EQ(Call(0x2F, 0x1680).al(), 0);
  Call(0x15, 0x101A);
  Call(0x15, 0x1000);
  Call(0x15, 0x1025);
  // Five calls but three time slices: interrupt 0x28, 0x1680 and 0x1000 count, while 0x101A and
  // 0x1025 around the last do not.
  EXPECT_EQ(idles, 3);
}

uint16_t seenAx = 0;
// Saves AX before overwriting it, so the test can check both what arrived and what was answered.
void Fossil(Registers& r) {
  seenAx = r.ax;
  r.ax = 0x1954;
}

TEST_F(DosTest, InstalledServicesAnswerTheirInterruptAndEveryCallIsLogged) {
  PcSetSoftwareInterrupt(0x14, Fossil);
  EXPECT_EQ(PcGetSoftwareInterrupt(0x14), Fossil);
  EXPECT_EQ(Call(0x14, 0x0400).ax, 0x1954);
  EXPECT_EQ(seenAx, 0x0400);
  PcSetSoftwareInterrupt(0x14, nullptr);
  Call(0x21, 0x3000);
  int count = 0;
  const PcInterruptLog* log = PcInterruptLogData(&count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(log[0].interrupt, 0x14);
  // The log holds AX as the caller passed it, not the 0x1954 that the service put there.
  EXPECT_EQ(log[0].ax, 0x0400);
  EXPECT_EQ(log[1].interrupt, 0x21);
  EXPECT_EQ(log[1].ax, 0x3000);
  PcInterruptLogClear();
  PcInterruptLogData(&count);
  EXPECT_EQ(count, 0);
}

}  // namespace
