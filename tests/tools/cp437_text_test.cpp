/*
 * Checks the conversion between UTF-8 and code page 437 in both directions, and the decoding of
 * HTML entities. The tests are tables of input and expected result, with the input in each failure
 * message to show which row failed. The flag given to Utf8ToCp437 chooses between refusing a
 * character without a code page form and replacing it.
 */
#include "tools/topics/cp437_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/topics/html_entities.h"

namespace {

struct CharCase {
  const char* utf8;
  uint8_t byte;
};

TEST(Cp437Text, MapsAccentedLettersAndSymbolsToTheirCodePageBytes) {
  const CharCase cases[] = {
      {"é", 0x82}, {"ü", 0x81}, {"ñ", 0xA4}, {"°", 0xF8}, {"£", 0x9C}, {"Ä", 0x8E},
      {"ç", 0x87}, {"ß", 0xE1}, {"½", 0xAB}, {"¿", 0xA8}, {"«", 0xAE}, {"»", 0xAF},
      {"µ", 0xE6}, {"Ω", 0xEA}, {"±", 0xF1}, {"²", 0xFD}, {"¥", 0x9D}, {"░", 0xB0},
      {"\u00A0", 0xFF}, {"~", 0x7E}, {" ", 0x20},
  };
  for (const CharCase& c : cases) {
    std::string out, error;
    EXPECT_TRUE(Utf8ToCp437(c.utf8, false, out, error)) << c.utf8 << ": " << error;
    // The expected byte is made a string of length one, so extra output fails as well.
    EXPECT_EQ(out, std::string(1, char(c.byte))) << c.utf8;
    EXPECT_EQ(Cp437ToUtf8(out), c.utf8);
  }
}

TEST(Cp437Text, EveryPrintableByteComesBackFromItsUtf8Form) {
  for (int byte = 0x20; byte < 0x100; ++byte) {
    // 7Fh is the control character DEL, so 223 of the 224 values are tried.
    if (byte == 0x7F) continue;
    const std::string cp437(1, char(byte));
    std::string back, error;
    // ASSERT stops at the first refusal, since back would hold nothing worth comparing.
    ASSERT_TRUE(Utf8ToCp437(Cp437ToUtf8(cp437), false, back, error)) << byte << ": " << error;
    EXPECT_EQ(back, cp437) << byte;
  }
}

struct RefusedCase {
  const char* utf8;
  const char* error;
};

// The whole message is compared, so a change of its wording has to be made here too. In "caf\xE9"
// the last byte opens a three-byte sequence that the text never finishes.
TEST(Cp437Text, RefusesWhatHasNoPrintableCodePageFormAndNamesIt) {
  const RefusedCase cases[] = {
      {"a★b", "character ★ (U+2605) has no code page 437 form"},
      {"ő", "character ő (U+0151) has no code page 437 form"},
      // The PC shows a heart for byte 03h, but sent to a caller it is a control code.
      {"♥", "character ♥ (U+2665) has no code page 437 form"},
      {"a\tb", "control character U+0009 is not allowed"},
      {"\x1B[2J", "control character U+001B is not allowed"},
      {"caf\xE9", "invalid UTF-8 (byte E9h)"},          // Latin-1, not UTF-8
      {"\xC0\xAF", "invalid UTF-8 (byte C0h)"},         // overlong "/"
      {"\xED\xA0\x80", "invalid UTF-8 (byte EDh)"},     // a surrogate
  };
  for (const RefusedCase& c : cases) {
    std::string out, error;
    EXPECT_FALSE(Utf8ToCp437(c.utf8, false, out, error)) << c.utf8;
    EXPECT_EQ(error, c.error) << c.utf8;
  }
}

TEST(Cp437Text, TransliteratesToTheClosestAsciiOnlyWhereThereIsNoCodePageForm) {
  // In "Łódź" only the first and last letters are replaced, as ó has the byte A2h. That literal is
  // split because the d after \xA2 would be read as another hex digit.
  const std::pair<const char*, const char*> cases[] = {
      {"Erdős", "Erdos"},   {"“quoted”", "\"quoted\""}, {"a—b", "a-b"},
      {"Łódź", "L\xA2" "dz"},     {"café", "caf\x82"},        {"★", "?"},
  };
  for (const auto& [utf8, expected] : cases) {
    std::string out, error;
    EXPECT_TRUE(Utf8ToCp437(utf8, true, out, error)) << utf8 << ": " << error;
    EXPECT_EQ(out, expected) << utf8;
  }
  std::string out, error;
  // Replacement covers characters without a code page form, not control characters: ESC fails even
  // with the flag on.
  EXPECT_FALSE(Utf8ToCp437("a\x1B", true, out, error)) << "control characters stay refused";
}

TEST(HtmlEntities, DecodesNamedAndNumericReferencesAndKeepsTheRest) {
  // What cannot be decoded stays as written: an unknown name, a bare ampersand, and numbers that
  // are no usable character. Those are 0, the surrogate D800h and 1114112, which is 110000h, one
  // past the last Unicode code point.
  const std::pair<const char*, const char*> cases[] = {
      {"&quot;Hi&quot;", "\"Hi\""},        {"it&#039;s", "it's"},
      {"it&apos;s", "it's"},                {"&eacute;t&eacute;", "été"},
      {"&#x27;&#X27;", "''"},               {"Tom &amp; Jerry", "Tom & Jerry"},
      {"AT&T", "AT&T"},                     {"&bogus;", "&bogus;"},
      {"&#0;&#xD800;&#1114112;", "&#0;&#xD800;&#1114112;"},
      {"&lt;b&gt;", "<b>"},                 {"&", "&"},
      {"&#233;", "é"},                      {"&laquo;x&raquo;", "«x»"},
  };
  for (const auto& [html, text] : cases) EXPECT_EQ(DecodeHtmlEntities(html), text) << html;
}

}  // namespace
