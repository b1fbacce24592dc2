/*
 * Checks the two small storage formats used in records: text behind a length byte in a field of
 * fixed capacity, and 16-bit integers with the low byte first. Text that is too long is cut, never
 * refused, both in memory and in the field.
 */
#include "common/pstring.h"

#include <gtest/gtest.h>

#include <array>

#include "common/le16.h"

namespace {
TEST(PString, AssignmentCutsToTheCapacity) {
  PString<5> text("abcdefg");
  EXPECT_EQ(text, "abcde");
  text = "xy";
  EXPECT_EQ(text, "xy");
  text = "";
  EXPECT_TRUE(text.empty());
}

TEST(PString, FieldStoresTheLengthTheCutTextAndZeroesBehindIt) {
  std::array<uint8_t, 7> field;
  // A field of capacity 5 takes 1 + 5 = 6 bytes; the seventh keeps its filler unless a write runs
  // over.
  field.fill(0xEE);
  PutPString(field.data(), 5, "abcdefg");
  EXPECT_EQ(field, (std::array<uint8_t, 7>{5, 'a', 'b', 'c', 'd', 'e', 0xEE}));
  PutPString(field.data(), 5, "xy");
  EXPECT_EQ(field, (std::array<uint8_t, 7>{2, 'x', 'y', 0, 0, 0, 0xEE}));
}

TEST(PString, FieldReadsTheLengthByteAndIgnoresWhatLiesBehind) {
  const uint8_t shortText[] = {2, 'h', 'i', 'X', 'Y', 'Z'};
  // A length byte of 200 is limited to the capacity of 5, so the 'f' is not read.
  const uint8_t lengthTooBig[] = {200, 'a', 'b', 'c', 'd', 'e', 'f'};
  const uint8_t highBytes[] = {3, 0x82, 0x00, 0xDB};
  EXPECT_EQ(GetPString(shortText, 5), "hi");
  EXPECT_EQ(GetPString(lengthTooBig, 5), "abcde");
  // The length is given because the text contains a zero byte.
  EXPECT_EQ(GetPString(highBytes, 3), std::string("\x82\0\xDB", 3));
}

TEST(Le16, ReadsAndWritesLittleEndianFields) {
  struct Case {
    uint8_t bytes[2];
    int16_t signedValue;
    uint16_t unsignedValue;
  } cases[] = {
      {{0x34, 0x12}, 0x1234, 0x1234},
      {{0xFF, 0xFF}, -1, 0xFFFF},
      {{0x00, 0x80}, -32768, 0x8000},
      {{0xFF, 0x7F}, 32767, 0x7FFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetInt16(c.bytes), c.signedValue);
    EXPECT_EQ(GetUint16(c.bytes), c.unsignedValue);
    uint8_t out[2];
    PutInt16(out, c.signedValue);
    EXPECT_EQ(GetUint16(out), c.unsignedValue);
    PutUint16(out, c.unsignedValue);
    EXPECT_TRUE(out[0] == c.bytes[0] && out[1] == c.bytes[1]);
  }
}
}  // namespace
