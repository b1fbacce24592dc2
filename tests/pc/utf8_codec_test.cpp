/*
 * Checks the translation between the game's code page 437 bytes and the UTF-8 of a caller's
 * terminal, in three parts: single bytes going out, a stream of typed bytes coming in, and a whole
 * text converted at once. The stream decoder keeps an unfinished character between calls and drops
 * what it cannot use, while the whole-text conversion either accepts all of its input as UTF-8 or
 * refuses it.
 */
#include "pc/utf8_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/cp437.h"

namespace {

std::string Encode(uint8_t byte) {
  std::string wire;
  Utf8EncodeCp437(byte, wire);
  return wire;
}

std::string DecodeAll(const std::string& wire) {
  // A new decoder for each call, so a sequence cut off in one text cannot complete with bytes of
  // the next.
  Utf8Decoder decoder;
  std::string data;
  Utf8DecodeToCp437(decoder, reinterpret_cast<const uint8_t*>(wire.data()),
                    static_cast<int>(wire.size()), data);
  return data;
}

// UTF-8 of a code point, written out by hand for the checks below.
std::string Utf8(char32_t c) {
  // Three bytes are enough here because the code page's glyphs all lie below U+10000. U+2588 gives
  // 0xE0 | 2, 0x80 | 0x16 and 0x80 | 0x08, that is E2 96 88.
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

TEST(Utf8Codec, SendsEveryCodePage437ByteAsItsGlyph) {
  for (int byte = 0; byte < 256; ++byte) {
    // These six bytes act on the terminal and go out as they are; the other values below 20h go
    // out as glyphs, such as 18h as the up arrow.
    const bool control = byte == 0x00 || byte == 0x07 || byte == 0x08 || byte == 0x0A ||
                         byte == 0x0D || byte == 0x1B;
    const std::string expected =
        control ? std::string(1, static_cast<char>(byte)) : Utf8(Cp437ToUnicode(static_cast<uint8_t>(byte)));
    EXPECT_EQ(Encode(static_cast<uint8_t>(byte)), expected) << "byte " << byte;
  }
  // A few glyphs the game draws, spelled out.
  EXPECT_EQ(Encode(0xDB), "\xe2\x96\x88");  // full block
  EXPECT_EQ(Encode(0xB0), "\xe2\x96\x91");  // light shade
  EXPECT_EQ(Encode(0xC4), "\xe2\x94\x80");  // horizontal line
  EXPECT_EQ(Encode(0x18), "\xe2\x86\x91");  // up arrow of the topic legend
  EXPECT_EQ(Encode(0x19), "\xe2\x86\x93");
}

TEST(Utf8Codec, ReadsTypedCharactersBackAsTheirCodePage437Bytes) {
  for (int byte = 0x80; byte < 256; ++byte) {
    EXPECT_EQ(DecodeAll(Encode(static_cast<uint8_t>(byte))), std::string(1, static_cast<char>(byte)))
        << "byte " << byte;
  }
  // The lower half is fed in raw and not through Encode, since a byte such as 18h encodes to an
  // arrow and not to itself.
  for (int byte = 0; byte < 0x80; ++byte) {
    const std::string ascii(1, static_cast<char>(byte));
    EXPECT_EQ(DecodeAll(ascii), ascii) << "byte " << byte;
  }
  EXPECT_EQ(DecodeAll("caf\xc3\xa9"), "caf\x82");  // é is 82h
}

TEST(Utf8Codec, DropsWhatCodePage437CannotHoldAndBrokenBytes) {
  struct Case {
    const char* name;
    std::string wire, data;
  };
  // The literals are split before "b" because a hex escape would otherwise take the letter as
  // another digit. The b after a broken sequence must survive.
  const Case cases[] = {
      {"euro sign", "a\xe2\x82\xac" "b", "ab"},
      {"emoji", "a\xf0\x9f\x98\x80" "b", "ab"},
      {"lone continuation byte", "a\x80" "b", "ab"},
      {"cut-off character", "a\xc3" "b", "ab"},
      {"overlong slash", "a\xc0\xaf" "b", "ab"},
      {"surrogate", "a\xed\xa0\x80" "b", "ab"},
      {"latin-1 byte from a wrong terminal", "caf\xe9!", "caf!"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.wire), c.data) << c.name;
}

TEST(Utf8Codec, ACharacterSplitAcrossReadsArrivesWhole) {
  Utf8Decoder decoder;
  std::string data;
  const uint8_t first[] = {0xE2, 0x96};
  const uint8_t second[] = {0x88, 'x'};
  Utf8DecodeToCp437(decoder, first, 2, data);
  // Two of three bytes produce no output yet; the decoder holds them until 88h completes the full
  // block.
  EXPECT_EQ(data, "");
  Utf8DecodeToCp437(decoder, second, 2, data);
  EXPECT_EQ(data, "\xdbx");
}

TEST(Utf8Codec, AWholeTextInUtf8BecomesCodePage437WithAQuestionMarkForWhatItLacks) {
  struct Case {
    const char* name;
    std::string text;
    bool utf8;
    std::string cp437;
  };
  // A valid character without a code page form becomes one question mark, however many bytes it
  // had; malformed UTF-8 fails the whole text.
  const Case cases[] = {
      {"plain ASCII", "Mary Smith", true, "Mary Smith"},
      {"e with diaeresis", "Zo\xc3\xab", true, "Zo\x89"},
      {"box drawing", "\xe2\x95\x94\xe2\x95\x90", true, "\xc9\xcd"},
      {"no code page 437 form", "a\xe2\x82\xac" "b\xf0\x9f\x98\x80", true, "a?b?"},
      {"the smiley glyph of 01h is not 01h", "\xe2\x98\xba", true, "?"},
      {"a C1 control has no form", "\xc2\x9b" "2J", true, "?2J"},
      {"ASCII controls stay for the caller to judge", "a\x1b[2J\x07", true, "a\x1b[2J\x07"},
      {"code page 437 bytes", "ZO\x89", false, ""},
      {"cut-off character at the end", "Zo\xc3", false, ""},
      {"overlong slash", "a\xc0\xaf", false, ""},
      {"surrogate", "a\xed\xa0\x80", false, ""},
  };
  for (const Case& c : cases) {
    // A marker value shows that a refused text leaves the output string alone.
    std::string out = "untouched";
    EXPECT_EQ(Utf8TextToCp437(c.text, out), c.utf8) << c.name;
    EXPECT_EQ(out, c.utf8 ? c.cp437 : "untouched") << c.name;
  }
}

}  // namespace
