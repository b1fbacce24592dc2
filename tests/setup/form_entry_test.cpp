// The three kinds of entry on their own, keys typed ahead.
#include "setup/form_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/keyboard.h"
#include "tests/doubles/pc_testing.h"
#include "pc/text_screen.h"
#include "setup/form_screen.h"
#include "tests/doubles/scripted_keyboard.h"

namespace {

// Each test starts from reset doubles and a fresh form image, so the cells it reads back come from
// its own keys or from the form.
class FormEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    ScreenCopyImage(kFormScreen.bytes);
  }
};

TEST_F(FormEntryTest, TextEntryTakesEveryCodeButBackspaceEnterLineFeedAndCtrlZ) {
  // In the first case the two backspaces take back c and b, so d lands right after a. A backspace
  // on an empty entry does nothing, and characters past the limit are dropped. A literal holding
  // \0 needs its length given, or the string would end after a. The literals are split before c
  // because a hex escape would swallow it.
  const struct {
    std::string keys;
    int limit;
    std::string value;
  } cases[] = {
      {"abc\b\bd\r", 26, "ad"},
      {"\b\bab\r", 26, "ab"},
      {std::string(30, 'x') + "\r", 26, std::string(26, 'x')},
      {"abcdefghi\r", 8, "abcdefgh"},
      {"ab\x1b" "c\r", 26, "ab\x1b" "c"},
      {std::string("a\0;b\r", 5), 26, std::string("a\0;b", 4)},
      {"\x07\t!\r", 26, "\x07\t!"},
      {"a\nb\x1a" "c\r", 26, "abc"},
      {"\r", 26, ""},
  };
  for (const auto& c : cases) {
    KeyboardTestType(c.keys);
    EXPECT_EQ(TextEntry(3, 4, c.limit), c.value) << c.keys;
  }
}

TEST_F(FormEntryTest, TextEntryShowsCharactersAsGlyphsWhiteOnBlackAndBlanksOnBackspace) {
  ScreenGotoXY(3, 4);
  // The line feed is refused, and y is written at column 6 and taken back, which leaves the cursor
  // there. The second call adds to the keys already queued, so both make up one entry.
  KeyboardTestType("M\x1b\n" "ry\b");
  KeyboardTestType("\r");
  EXPECT_EQ(TextEntry(3, 4, 26), "M\x1br");
  EXPECT_EQ(ScreenCellChar(3, 4), 'M');
  EXPECT_EQ(ScreenCellChar(4, 4), 0x1B);
  EXPECT_EQ(ScreenCellChar(5, 4), 'r');
  EXPECT_EQ(ScreenCellChar(6, 4), ' ');
  for (int column = 3; column <= 6; ++column) EXPECT_EQ(ScreenCellAttr(column, 4), 0x0F) << column;
  EXPECT_EQ(ScreenWhereX(), 6);
  EXPECT_EQ(ScreenWhereY(), 4);
}

TEST_F(FormEntryTest, OneKeyEntryKeepsTheFirstAcceptedKeyUntilBackspace) {
  // With 45, the 4 is held, the 5 is ignored and Enter returns 4. \0 and 4 are separate literals
  // because \04 would be a single octal escape.
  const struct {
    std::string keys;
    std::string accepted;
    char value;
  } cases[] = {
      {"2\b3\r", "012345", '3'},
      {"\r\r4\r", "012345", '4'},
      {"45\r", "012345", '4'},
      {"9x6 5\r", "012345", '5'},
      {std::string("\0" "4" "2\r", 4), "012345", '2'},  // an extended key is one ignored key
      {"\b\by\r", "YyNn", 'y'},
      {"Xn\r", "YyNnXx", 'X'},
  };
  for (const auto& c : cases) {
    KeyboardTestType(c.keys);
    EXPECT_EQ(OneKeyEntry(33, 4, c.accepted), c.value) << c.keys;
    EXPECT_EQ(ScreenCellChar(33, 4), uint8_t(c.value)) << c.keys;
    EXPECT_EQ(ScreenCellChar(34, 4), ' ') << c.keys;
  }
}

TEST_F(FormEntryTest, OneKeyEntryBlanksItsCellAtTheStartAndOnBackspace) {
  ScreenGotoXY(33, 4);
  // Fills both cells first, so the blank later found at column 34 is the entry's doing.
  ScreenWrite("ZZ");
  KeyboardTestType("5\b\r3\r");
  EXPECT_EQ(OneKeyEntry(33, 4, "012345"), '3');
  EXPECT_EQ(ScreenCellChar(33, 4), '3');
  EXPECT_EQ(ScreenCellChar(34, 4), ' ');
  EXPECT_EQ(ScreenCellAttr(33, 4), 0x0F);
  EXPECT_EQ(ScreenCellAttr(34, 4), 0x0F);
}

// Each answer is typed, then one that is accepted: what comes back tells
// whether the first was refused.
TEST_F(FormEntryTest, NumberEntriesTakeOnlyWholeNumbersInTheirRange) {
  const struct {
    int entry;
    std::string answer;
    bool accepted;
  } cases[] = {
      {Entry::QuestionsPerDay, "9", false},   {Entry::QuestionsPerDay, "41", false},
      {Entry::QuestionsPerDay, "2", false},   {Entry::QuestionsPerDay, "ab", false},
      {Entry::QuestionsPerDay, "1a", false},  {Entry::QuestionsPerDay, "", false},
      {Entry::QuestionsPerDay, " 20", false}, {Entry::QuestionsPerDay, "+20", false},
      {Entry::QuestionsPerDay, "100", false}, {Entry::QuestionsPerDay, "10", true},
      {Entry::QuestionsPerDay, "25", true},   {Entry::QuestionsPerDay, "40", true},
      {Entry::QuestionsPerDay, "010", true},  {Entry::StatusForeground, "0", true},
      {Entry::StatusForeground, "7", true},   {Entry::StatusForeground, "15", true},
      {Entry::StatusForeground, "16", false}, {Entry::StatusForeground, "-1", false},
      {Entry::StatusBackground, "0", true},   {Entry::StatusBackground, "7", true},
      {Entry::StatusBackground, "3", true},   {Entry::StatusBackground, "8", false},
      {Entry::StatusBackground, "10", false},
  };
  for (const auto& c : cases) {
    const FormEntry& entry = FormEntryAt(c.entry);
    // Lies within the range of the entry at hand: 33 for 10 to 40, 5 for both 0 to 15 and 0 to 7.
    // No case has it as its answer, so the value returned tells the two apart.
    const std::string fallback = entry.low == 10 ? "33" : "5";
    KeyboardTestType(c.answer + "\r" + fallback + "\r");
    const std::string value = NumberEntry(entry.column, entry.row, entry.limit, entry.low, entry.high);
    EXPECT_EQ(value, c.accepted ? c.answer : fallback) << c.entry << ": " << c.answer;
    // An accepted answer leaves the fallback unread in the queue, while a refused one uses it up.
    // The loop below drains the rest so that the next case starts without stray keys.
    EXPECT_EQ(KeyboardKeyPressed(), c.accepted) << c.entry << ": " << c.answer;
    while (KeyboardKeyPressed()) KeyboardReadKey();
  }
}

TEST_F(FormEntryTest, ConfirmationIgnoresOtherKeysAndExtendedKeys) {
  // The length of 5 keeps the keys after \0. Y belongs to the extended key, so n is the first
  // accepted answer.
  KeyboardTestType(std::string("x\0Y\rn", 5));
  EXPECT_EQ(ReadOneOf("YyNn"), 'n');
}

}  // namespace
