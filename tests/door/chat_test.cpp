#include "door/chat.h"

#include <gtest/gtest.h>

#include <string>

#include "door/console.h"
#include "door/session.h"
#include "door/status_line.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "pc/testing.h"
#include "pc/text_screen.h"
#include "pc/line_endpoint.h"
#include "pc/serial_machine.h"
#include "serial/serial.h"
#include "tests/support/door_fixture.h"

namespace {

constexpr int kStoppedInChat = 99;
// The chat waits for more keys once the script is typed: end it there so the
// test can look at the screen as the chat left it.
void StopWhenIdle() { PcHalt(kStoppedInChat); }

class Chat : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDoorLocal();
  }
  // Runs F2 and the typed keys, and stops as soon as the chat waits again.
  void ChatAndStop(const std::string& keys) {
    KeyboardTestTypeExtended(Scan::F2);
    KeyboardTestType(keys);
    PcIdleTestSetHandler(StopWhenIdle);
    try {
      DoorReadKey();
      FAIL() << "the chat ended";
    } catch (const PcProgramEnded& ended) {
      ASSERT_EQ(ended.exitCode, kStoppedInChat);
    }
  }
};

TEST_F(Chat, OpensWithTheBannerAndThePrompt) {
  ChatAndStop("");
  EXPECT_EQ(LocalRow(19), " The SYSOP wants to chat with you.       [ESC] to exit.");
  EXPECT_EQ(ScreenCellAttr(1, 19), 0x60);
  EXPECT_EQ(ScreenCellAttr(80, 19), 0x60);
  EXPECT_EQ(LocalRow(20), "\xAF");
  EXPECT_TRUE(DoorSession.ChatOccurred);
}

TEST_F(Chat, TheSysopTypesInLightCyan) {
  ChatAndStop("hi");
  EXPECT_EQ(LocalRow(20), "\xAFhi");
  EXPECT_EQ(ScreenCellAttr(2, 20), 0x0B);
}

TEST_F(Chat, AWordTypedPastColumn75MovesWholeToTheNextLine) {
  // The prompt takes column 1: 68 letters, a blank, and "hello" reaches 76.
  const std::string first(68, 'x');
  ChatAndStop(first + " hello");
  EXPECT_EQ(LocalRow(20), "\xAF" + first);
  EXPECT_EQ(LocalRow(21), "hello");
  EXPECT_EQ(ScreenWhereX(), 6);
  EXPECT_EQ(ScreenWhereY(), 21);
}

TEST_F(Chat, ALineWithoutBlanksBreaksAtColumn75) {
  ChatAndStop(std::string(75, 'y'));
  EXPECT_EQ(LocalRow(20), "\xAF" + std::string(74, 'y'));
  EXPECT_EQ(LocalRow(21), "y");
}

TEST_F(Chat, WithTheLocalScreenOffACarriedWordStillEnds) {
  // The local cursor then only moves right, so erasing back to the word's
  // start must not wait for it to move left.
  DoorSession.LocalScreenOff = true;
  ChatAndStop(std::string(68, 'x') + " hello more");
  EXPECT_TRUE(DoorSession.ChatOccurred);
}

TEST_F(Chat, BackspaceErasesTheLastCharacter) {
  ChatAndStop("abc\b\bz");
  EXPECT_EQ(LocalRow(20), "\xAF" "az");
}

TEST_F(Chat, ReturnOnTheLastRowStartsAgainAtTheTop) {
  // Rows 20, 21, then 22 (rows 22-24 cleared), 23, 24, and back to 19.
  ChatAndStop("a\rb\rc\rd\re\rf");
  EXPECT_EQ(LocalRow(19), "\xAF" "f");
  EXPECT_EQ(LocalRow(20), "");
  EXPECT_EQ(LocalRow(21), "");
  EXPECT_EQ(LocalRow(22), "\xAF" "c");
  EXPECT_EQ(LocalRow(23), "\xAF" "d");
  EXPECT_EQ(LocalRow(24), "\xAF" "e");
}

TEST_F(Chat, F2DuringTheChatDoesNothing) {
  KeyboardTestTypeExtended(Scan::F2);
  KeyboardTestType("a");
  ChatAndStop("b");
  EXPECT_EQ(LocalRow(20), "\xAF" "ab");
}

TEST_F(Chat, AfterTheChatTheGameSeesCode3AndChatOccurred) {
  KeyboardTestTypeExtended(Scan::F2);
  KeyboardTestType("hello\x1b");
  KeyboardTestTypeExtended(Scan::F2);  // no second chat until the game clears the flag
  KeyboardTestType("z");
  EXPECT_EQ(DoorReadKey(), 3);
  EXPECT_TRUE(DoorSession.ChatOccurred);
  for (int row = 19; row <= 24; ++row) EXPECT_EQ(LocalRow(row), "") << row;
  EXPECT_EQ(TextScreen.textAttr, 0x07);
  EXPECT_EQ(DoorReadKey(), 'z');
}

int idleCalls = 0;
// The caller types once the chat is open, then the chat is stopped.
void CallerTypesThenStop() {
  if (++idleCalls == 1) {
    LineMemoryInject(1, "ok");
  } else if (idleCalls > 10) {
    PcHalt(kStoppedInChat);
  }
}

TEST_F(Chat, TheCallerTypesInYellowOnBothSides) {
  PcSerialMachineReset();
  LineMemoryAttach(1);
  DoorSession.LocalMode = false;
  DoorSession.ComPort = 1;
  SerialUseUart();
  SerialOpen(1);
  SerialSetBaud(38400);
  idleCalls = 0;
  KeyboardTestTypeExtended(Scan::F2);
  KeyboardTestType("s");
  PcIdleTestSetHandler(CallerTypesThenStop);
  EXPECT_THROW(DoorReadKey(), PcProgramEnded);
  EXPECT_EQ(LocalRow(20), "\xAFsok");
  EXPECT_EQ(ScreenCellAttr(2, 20), 0x0B);
  EXPECT_EQ(ScreenCellAttr(3, 20), 0x0E);
  EXPECT_EQ(ScreenCellAttr(4, 20), 0x0E);
  SerialFlush();
  const std::string sent = LineMemoryTakeSent(1);
  EXPECT_NE(sent.find("\xAF\x1b[1;36ms\x1b[33mok"), std::string::npos) << sent;
}

}  // namespace
