/*
 * Checks two things apart: the mapping from a terminal key to DOS bytes, called directly with a
 * table, and the key queue, filled by scripted typing and read back a byte at a time. The queue
 * tests start from a reset, and the waiting test lets the idle handler supply the key.
 */
#include "pc/keyboard.h"

#include <gtest/gtest.h>

// Must come before curses.h, which looks at it to decide whether to declare its wide-character
// functions.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <vector>

#include "pc/idle.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/scripted_idle.h"
#include "tests/doubles/scripted_keyboard.h"

namespace {

// The flag is needed because curses key codes and character codes overlap as numbers. An empty dos
// means that the key gives nothing; two bytes are 0 and then the extended code.
struct KeyCase {
  bool functionKey;
  uint32_t code;
  std::vector<uint8_t> dos;
};

TEST(KeyboardMapping, GivesDosCodesForTerminalKeys) {
  const KeyCase cases[] = {
      {false, 'a', {'a'}},
      {false, '\r', {13}},
      {false, '\n', {10}},  // Ctrl-J, a key of its own as on a PC
      {true, KEY_ENTER, {13}},
      {false, 127, {8}},
      {true, KEY_BACKSPACE, {8}},
      {false, 8, {8}},
      {false, 27, {27}},
      {false, 3, {3}},
      {false, 0, {0, 3}},
      {false, 0x00E9, {0x82}},  // é
      {false, 0x2591, {0xB0}},  // ░
      {false, 0x4E2D, {}},      // no code page 437 character
      {true, static_cast<uint32_t>(KEY_F(1)), {0, 59}},
      {true, static_cast<uint32_t>(KEY_F(10)), {0, 68}},
      {true, static_cast<uint32_t>(KEY_F(11)), {0, 133}},
      {true, static_cast<uint32_t>(KEY_F(12)), {0, 134}},
      // Shift-F1 ... Shift-F10, which curses numbers on from F13.
      {true, static_cast<uint32_t>(KEY_F(13)), {0, 84}},
      {true, static_cast<uint32_t>(KEY_F(17)), {0, 88}},
      {true, static_cast<uint32_t>(KEY_F(22)), {0, 93}},
      {true, static_cast<uint32_t>(KEY_F(23)), {}},
      {true, KEY_UP, {0, 72}},
      {true, KEY_DOWN, {0, 80}},
      {true, KEY_LEFT, {0, 75}},
      {true, KEY_RIGHT, {0, 77}},
      {true, KEY_HOME, {0, 71}},
      {true, KEY_END, {0, 79}},
      {true, KEY_PPAGE, {0, 73}},
      {true, KEY_NPAGE, {0, 81}},
      {true, KEY_IC, {0, 82}},
      {true, KEY_DC, {0, 83}},
      {true, KEY_MOUSE, {}},
  };
  for (const KeyCase& c : cases) {
    // The filler shows up a byte that is counted but never written: {0, 0xEE} would not match {0,
    // 59}.
    uint8_t out[2] = {0xEE, 0xEE};
    const int count = KeyboardMapHostKey(c.functionKey, c.code, out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + count), c.dos)
        << (c.functionKey ? "curses key " : "character ") << c.code;
  }
}

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { PcTestReset(); }
};

// Looking twice takes nothing from the queue. F3 needs two reads, 0 and then its scan code, so
// four reads empty what three keys filled.
TEST_F(KeyboardTest, GivesTypedKeysInOrderWithExtendedKeysAsZeroAndScanCode) {
  EXPECT_FALSE(KeyboardKeyPressed());
  KeyboardTestType("a\r");
  KeyboardTestTypeExtended(Scan::F3);
  EXPECT_TRUE(KeyboardKeyPressed());
  EXPECT_TRUE(KeyboardKeyPressed());
  EXPECT_EQ(KeyboardReadKey(), 'a');
  EXPECT_EQ(KeyboardReadKey(), 13);
  EXPECT_EQ(KeyboardReadKey(), 0);
  EXPECT_EQ(KeyboardReadKey(), Scan::F3);
  EXPECT_FALSE(KeyboardKeyPressed());
}

int idleWaits = 0;
// The first two calls leave the queue empty, which forces the reader to wait again.
void TypeOnThirdIdle() {
  if (++idleWaits == 3) KeyboardTestType("\x03");
}

TEST_F(KeyboardTest, ReadKeyWaitsInIdleUntilAKeyComes) {
  idleWaits = 0;
  PcIdleTestSetHandler(TypeOnThirdIdle);
  EXPECT_EQ(KeyboardReadKey(), 3);
  // Exactly 3 means one idle wait for each empty look and none once the key is there.
  EXPECT_EQ(idleWaits, 3);
}

TEST_F(KeyboardTest, BreakCheckingStartsOffAndIsKept) {
  EXPECT_FALSE(KeyboardBreakChecking());
  KeyboardSetBreakChecking(true);
  EXPECT_TRUE(KeyboardBreakChecking());
}

}  // namespace
