#include "door/chat.h"

#include <gtest/gtest.h>

#include <string>

#include "door/console.h"
#include "door/session.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "pc/text_screen.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/program_end.h"
#include "tests/doubles/scripted_idle.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/support/door_fixture.h"

namespace {

constexpr int kStoppedInChat = 99;
// The chat waits for more keys once the script is typed: end it there so the
// test can look at the screen as the chat left it.
void StopWhenIdle() { PcHalt(kStoppedInChat); }

const std::string kBanner = " The SYSOP wants to chat with you.       [ESC] to exit.";
const std::string kPrompt = "\xAF";

class Chat : public ::testing::Test {
 protected:
  void SetUp() override { TestDoorLocal(); }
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
  EXPECT_EQ(LocalRow(19), kBanner);
  EXPECT_EQ(ScreenCellAttr(1, 19), 0x60);
  EXPECT_EQ(ScreenCellAttr(80, 19), 0x60);
  EXPECT_EQ(LocalRow(20), kPrompt);
  EXPECT_TRUE(DoorSession.ChatOccurred);
}

TEST_F(Chat, TheSysopTypesInLightCyan) {
  ChatAndStop("hi");
  EXPECT_EQ(LocalRow(20), kPrompt + "hi");
  EXPECT_EQ(ScreenCellAttr(2, 20), 0x0B);
}

struct TypingCase {
  const char* what;
  std::string keys;
  std::string rows[6];  // 19 to 24
  int cursorColumn, cursorRow;
};

// The prompt takes column 1, so 68 letters and a blank end at column 70 and a
// word begun there passes column 75 with its sixth letter.
const std::string x68(68, 'x');

const TypingCase kTypingCases[] = {
    {"a word typed past column 75 moves whole to the next line",
     x68 + " hello", {kBanner, kPrompt + x68, "hello", "", "", ""}, 6, 21},
    {"a backspace inside that word is left out of it",
     x68 + " abcd\bef", {kBanner, kPrompt + x68, "abcef", "", "", ""}, 6, 21},
    {"a line without blanks breaks at column 75",
     std::string(75, 'y'), {kBanner, kPrompt + std::string(74, 'y'), "y", "", "", ""}, 2, 21},
    {"a carried word that fills its new line breaks there instead of being carried again",
     x68 + " " + std::string(80, 'w'),
     {kBanner, kPrompt + x68, std::string(75, 'w'), std::string(5, 'w'), "", ""}, 6, 22},
    {"backspace erases the last character", "abc\b\bz",
     {kBanner, kPrompt + "az", "", "", "", ""}, 4, 20},
    {"return on the last row starts again at the top", "a\rb\rc\rd\re\rf",
     {kPrompt + "f", "", "", kPrompt + "c", kPrompt + "d", kPrompt + "e"}, 3, 19},
    {"reaching row 22 again clears the rows below", "a\rb\rc\rd\re\rf\rg\rh\ri",
     {kPrompt + "f", kPrompt + "g", kPrompt + "h", kPrompt + "i", "", ""}, 3, 22},
    {"a line full on the last row starts again at the top with a prompt",
     "a\rb\rc\rd\re" + std::string(73, 'z') + "q",
     {kPrompt + "q", "", "", kPrompt + "c", kPrompt + "d", kPrompt + "e" + std::string(73, 'z')},
     3, 19},
    {"a line full above row 22 goes on there without a prompt", "a\r" + std::string(74, 'z') + "q",
     {kBanner, kPrompt + "a", kPrompt + std::string(74, 'z'), "q", "", ""}, 2, 22},
};

TEST_F(Chat, LaysOutWhatIsTypedOnRows19To24) {
  for (const TypingCase& c : kTypingCases) {
    SCOPED_TRACE(c.what);
    TestDoorLocal();
    ChatAndStop(c.keys);
    for (int row = 19; row <= 24; ++row) EXPECT_EQ(LocalRow(row), c.rows[row - 19]) << row;
    EXPECT_EQ(LocalCursorColumn(), c.cursorColumn);
    EXPECT_EQ(LocalCursorRow(), c.cursorRow);
  }
}

TEST_F(Chat, WithTheLocalScreenOffACarriedWordStillEnds) {
  // The local cursor then only moves right, so erasing back to the word's
  // start must not wait for it to move left.
  DoorSession.LocalScreenOff = true;
  ChatAndStop(x68 + " hello more");
  EXPECT_TRUE(DoorSession.ChatOccurred);
}

TEST_F(Chat, F2DuringTheChatDoesNothing) {
  KeyboardTestTypeExtended(Scan::F2);
  KeyboardTestType("a");
  ChatAndStop("b");
  EXPECT_EQ(LocalRow(20), kPrompt + "ab");
}

TEST_F(Chat, OtherHotKeysWorkDuringTheChatAndTypingGoesOnWhereItWas) {
  KeyboardTestTypeExtended(Scan::F2);
  KeyboardTestType("ab");
  KeyboardTestTypeExtended(Scan::F1);
  KeyboardTestTypeExtended(Scan::F7);
  ChatAndStop("c");
  EXPECT_EQ(LocalRow(20), kPrompt + "abc");
  EXPECT_EQ(ScreenCellAttr(4, 20), 0x0B);
  EXPECT_EQ(LocalRow(25).substr(0, 15), " F1=Help Toggle");
  EXPECT_EQ(DoorSession.TimeAdjust, 5);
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
    CallerTypes("ok");
  } else if (idleCalls > 10) {
    PcHalt(kStoppedInChat);
  }
}

TEST_F(Chat, TheCallerTypesInYellowOnBothSides) {
  TestDoorRemote();
  idleCalls = 0;
  KeyboardTestTypeExtended(Scan::F2);
  KeyboardTestType("s");
  PcIdleTestSetHandler(CallerTypesThenStop);
  EXPECT_THROW(DoorReadKey(), PcProgramEnded);
  EXPECT_EQ(LocalRow(20), kPrompt + "sok");
  EXPECT_EQ(ScreenCellAttr(2, 20), 0x0B);
  EXPECT_EQ(ScreenCellAttr(3, 20), 0x0E);
  EXPECT_EQ(ScreenCellAttr(4, 20), 0x0E);
  const std::string sent = RemoteSent();
  EXPECT_NE(sent.find("\xAF\x1b[1;36ms\x1b[33mok"), std::string::npos) << sent;
}

}  // namespace

// What the caller sees of a chat does not depend on whether the sysop's
// screen is switched off.
TEST(ChatForTheCaller, IsTheSameWithTheLocalScreenOff) {
  const std::string keys = "a\rb\rc\rd\re\rf\rg\rh\ri" + x68 + " hello";
  std::string sent[2];
  for (int off = 0; off < 2; ++off) {
    TestDoorRemote();
    DoorSession.LocalScreenOff = off == 1;
    KeyboardTestTypeExtended(Scan::F2);
    KeyboardTestType(keys);
    PcIdleTestSetHandler(StopWhenIdle);
    EXPECT_THROW(DoorReadKey(), PcProgramEnded);
    sent[off] = RemoteSent();
  }
  EXPECT_FALSE(sent[0].empty());
  EXPECT_EQ(sent[1], sent[0]);
}
