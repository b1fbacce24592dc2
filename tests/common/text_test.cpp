#include "common/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Text, UpperCasesOnlyTheLettersAToZ) {
  EXPECT_EQ(UpperCase("john q. public-7"), "JOHN Q. PUBLIC-7");
  // Code page 437 bytes above 7Fh (here a, e and u with accents) stay as they are.
  EXPECT_EQ(UpperCase("\x84\x82\x81z"), "\x84\x82\x81Z");
  EXPECT_EQ(UpperCaseChar('`'), '`');
  EXPECT_EQ(UpperCaseChar('{'), '{');
  EXPECT_EQ(UpperCaseChar('a'), 'A');
}

TEST(Text, RepeatsACharacterAndGivesNothingForNoCount) {
  EXPECT_EQ(Repeat('\xC4', 3), "\xC4\xC4\xC4");
  EXPECT_EQ(Repeat(' ', 0), "");
  EXPECT_EQ(Repeat(' ', -4), "");
}

TEST(Text, TakesThePiecesUpToEachSeparatorAndTheRestAtTheEnd) {
  const std::string_view text = "ab  c";
  size_t start = 0;
  EXPECT_EQ(NextPiece(text, start, ' '), "ab");
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(NextPiece(text, start, ' '), "");  // two separators: an empty piece between
  EXPECT_EQ(NextPiece(text, start, ' '), "c");
  EXPECT_EQ(start, text.size() + 1);  // past the end: no piece is left
}

TEST(Text, BlanksEveryControlByteAndNothingElse) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string blanked = BlankControls(all);
  ASSERT_EQ(blanked.size(), 256u);
  for (int byte = 0; byte < 256; ++byte) {
    const bool control = byte < 0x20 || byte == 0x7F;
    EXPECT_EQ(static_cast<uint8_t>(blanked[byte]), control ? ' ' : byte) << byte;
  }
  EXPECT_EQ(BlankControls("\x1b[2J\x1b]0;PWNED\x07X"), " [2J ]0;PWNED X");
}

}  // namespace
