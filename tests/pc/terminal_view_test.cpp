/*
 * Checks the path from screen memory to a real terminal and from terminal keys back to DOS codes.
 * The first tests cover the CP437 tables in both directions; the fixture then opens the curses
 * view on two pipes, one for its output and one for typed keys. A test changes the screen memory,
 * refreshes or closes the view, and drains the output pipe to see what was written.
 * OnlyCursesControls walks such output and uses DecodeUtf8 for the characters between the escape
 * sequences. The last test swaps standard error for a pipe to read a log line.
 */
#include "pc/terminal_view.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/scripted_keyboard.h"

namespace {

// Decodes one UTF-8 character at text[at]; -1 when it is not well formed.
long DecodeUtf8(const std::string& text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
  // character.
  int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2
                                : (lead & 0xF8) == 0xF0 ? 3 : -1;
  // A sequence cut off by the end of the text is refused: a lead asking for 2 more bytes at index
  // 0 of a 2-byte string gives 0 + 2 >= 2.
  if (extra < 0 || at + extra >= text.size() + (extra == 0 ? 1 : 0)) return -1;
  // The mask keeps the lead's payload bits. For E2 98 BA, extra is 2, the mask is 0Fh and code
  // starts at 2; the next bytes make it 98h and then 263Ah.
  long code = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return -1;
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  // Moves on only after success, so a caller that gets -1 can still report where the bad character
  // starts.
  at += extra + 1;
  return code;
}

TEST(Cp437, EveryCharacterIsAPrintableGlyphOfItsOwn) {
  std::set<char32_t> seen;
  // Starts at 1 because code 0 is shown as a blank, the same glyph as code 20h, and would count as
  // a repeat.
  for (int ch = 1; ch < 256; ++ch) {
    const char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(ch));
    EXPECT_GE(glyph, 0x20u) << ch;
    EXPECT_FALSE(glyph == 0x7F || (glyph >= 0x80 && glyph < 0xA0)) << ch;
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph of " << ch << " repeats";
    char utf8[3];
    const std::string text(utf8, static_cast<size_t>(Cp437ToUtf8(static_cast<uint8_t>(ch), utf8)));
    size_t at = 0;
    EXPECT_EQ(DecodeUtf8(text, at), static_cast<long>(glyph)) << ch;
    EXPECT_EQ(at, text.size());
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
}

TEST(Cp437, ShowsThePcGlyphs) {
  const std::pair<uint8_t, char32_t> glyphs[] = {
      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0D, U'\u266A'}, {0x1B, U'\u2190'},
      {0x41, U'A'},      {0x7F, U'\u2302'}, {0x82, U'\u00E9'}, {0x9B, U'\u00A2'},
      {0xB0, U'\u2591'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'},
      {0xE3, U'\u03C0'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (auto [ch, glyph] : glyphs) EXPECT_EQ(Cp437ToUnicode(ch), glyph) << int(ch);
}

TEST(Cp437, TypedCharactersMapBackToTheirCodes) {
  for (int ch = 0x20; ch < 256; ++ch) {
    if (ch == 0x7F) continue;
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(ch))), ch);
  }
  // The way back is for typed text only: neither the picture of a control code nor a real control
  // character yields a code.
  EXPECT_EQ(UnicodeToCp437(U'\u263A'), -1);
  EXPECT_EQ(UnicodeToCp437(0x1B), -1);
}

// The view drawn into a pipe, so that everything curses wrote is in the pipe
// when a call returns.
class TerminalViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    SetSize(80, 25);
    int out[2], in[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(in), 0);
    // Room for a whole redraw. Nothing reads the pipe while the view is writing, so a full pipe
    // would block the test for good.
    fcntl(out[0], F_SETPIPE_SZ, 1 << 20);
    // Lets Drain stop when the pipe is empty; the write end is still open, so a blocking read
    // would wait instead of reporting an end.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    outRead_ = out[0];
    outWrite_ = out[1];
    inRead_ = in[0];
    inWrite_ = in[1];
  }
  void TearDown() override {
    // Must come before the descriptors are closed, because closing the view still writes the last
    // screen to outWrite_.
    TerminalViewClose();
    for (int fd : {outRead_, outWrite_, inRead_, inWrite_}) close(fd);
  }

  static void SetSize(int columns, int rows) {
    // A pipe has no window size to ask for, so curses takes the size from these variables. They
    // must be set before the view is opened.
    setenv("COLUMNS", std::to_string(columns).c_str(), 1);
    setenv("LINES", std::to_string(rows).c_str(), 1);
  }
  void Open() {
    ASSERT_TRUE(TerminalViewOpenTerminal(inRead_, outWrite_, "xterm-256color"));
    ASSERT_FALSE(TerminalViewHeadless());
  }
  std::string Drain() {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(outRead_, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
  }

  int outRead_ = -1, outWrite_ = -1, inRead_ = -1, inWrite_ = -1;
};

// Checks that every control byte written is one of curses' cursor motions or
// starts a well-formed escape sequence, and collects the characters shown.
::testing::AssertionResult OnlyCursesControls(const std::string& out, std::set<long>* shown) {
  for (size_t at = 0; at < out.size();) {
    const unsigned char c = static_cast<unsigned char>(out[at]);
    if (c == 0x1B) {
      if (at + 1 >= out.size()) return ::testing::AssertionFailure() << "ESC at the end";
      const char kind = out[at + 1];
      if (kind == '[') {
        // Skips parameter and intermediate bytes up to the final byte, 40h to 7Eh. In ESC [?1049l
        // the bytes ?1049 are skipped and the l ends it.
        size_t end = at + 2;
        while (end < out.size() && out[end] >= 0x20 && out[end] <= 0x3F) ++end;
        if (end >= out.size() || out[end] < 0x40 || out[end] > 0x7E) {
          return ::testing::AssertionFailure() << "broken CSI at " << at;
        }
        at = end + 1;
      } else if ((kind == '(' || kind == ')') && at + 2 < out.size()) {
        at += 3;
      } else if (std::string("=>78MDEc").find(kind) != std::string::npos) {
        at += 2;
      } else {
        return ::testing::AssertionFailure() << "ESC followed by " << int(kind) << " at " << at;
      }
    } else if (c < 0x20 || c == 0x7F) {
      // The bell is not among the allowed motions, so output that rings it fails here.
      if (c != '\r' && c != '\n' && c != '\b' && c != '\t') {
        return ::testing::AssertionFailure() << "control byte " << int(c) << " at " << at;
      }
      ++at;
    } else {
      const long code = DecodeUtf8(out, at);
      if (code < 0) return ::testing::AssertionFailure() << "bad UTF-8 at " << at;
      // Many terminals obey these codes even when they arrive as valid UTF-8, so good encoding
      // alone is not enough.
      if (code >= 0x80 && code < 0xA0) return ::testing::AssertionFailure() << "C1 control " << code;
      if (shown) shown->insert(code);
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(TerminalViewTest, ShowsEveryCellByteAsItsGlyphAndNeverAsAControl) {
  // The 2000 cells go through all 256 byte values at least 7 times. They are filled before Open,
  // which has to draw what is already in memory without a refresh.
  for (int i = 0; i < kScreenColumns * kScreenRows; ++i) {
    TextScreen.video[i * 2] = static_cast<uint8_t>(i);
    TextScreen.video[i * 2 + 1] = static_cast<uint8_t>(i * 37 + 7);
  }
  Open();
  std::set<long> shown;
  const std::string out = Drain();
  EXPECT_TRUE(OnlyCursesControls(out, &shown));
  EXPECT_EQ(out.find('\x07'), std::string::npos);
  for (int ch = 1; ch < 256; ++ch) {
    EXPECT_TRUE(shown.count(static_cast<long>(Cp437ToUnicode(static_cast<uint8_t>(ch)))))
        << "glyph of " << ch << " not shown";
  }
}

TEST_F(TerminalViewTest, RefreshWritesNothingUntilTheScreenChanges) {
  Open();
  Drain();
  TerminalViewRefresh();
  EXPECT_EQ(Drain(), "");
  ScreenGotoXY(10, 5);
  ScreenWrite("\x1b[2J");
  // The write put ESC [ 2 J as four glyphs into columns 10 to 13, so this is column 14 and the
  // five appear side by side. The 07h is stored directly because ScreenWrite would ring the bell
  // for it.
  TextScreen.video[((5 - 1) * kScreenColumns + 13) * 2] = 0x07;
  TerminalViewRefresh();
  const std::string out = Drain();
  EXPECT_TRUE(OnlyCursesControls(out, nullptr));
  EXPECT_NE(out.find("\u2190[2J\u2022"), std::string::npos);
}

TEST_F(TerminalViewTest, ABellWrittenToTheScreenRingsTheTerminalsBell) {
  Open();
  Drain();
  ScreenWrite("\x07\x07");
  TerminalViewRefresh();
  const std::string out = Drain();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\x07'), 2);
  // A bell takes up no cell and leaves no glyph behind.
  EXPECT_EQ(ScreenCellChar(1, 1), ' ');
}

constexpr const char* kClear = "\x1b[H\x1b[2J";  // xterm's clear sequence

TEST_F(TerminalViewTest, CloseLeavesTheLastScreenReadableAsTextFromTheTop) {
  Open();
  ScreenWrite("\x01 Quiz   ");
  ScreenGotoXY(3, 3);
  ScreenWrite("I/O error 101: disk write error");
  TerminalViewRefresh();
  Drain();
  TerminalViewClose();
  EXPECT_TRUE(TerminalViewHeadless());
  const std::string out = Drain();
  // Blanks at a row's end and empty rows below the last text are left out, while the empty second
  // row and the two blanks before column 3 stay.
  const std::string text =
      std::string(kClear) + "\u263A Quiz\n\n  I/O error 101: disk write error\n";
  ASSERT_GE(out.size(), text.size());
  // Only the tail is compared, since curses' own closing sequences come before the text.
  EXPECT_EQ(out.substr(out.size() - text.size()), text);
  EXPECT_TRUE(OnlyCursesControls(out, nullptr));
}

// On a terminal of 25 lines the 25th row gives way, so that the first stays
// in view and the shell's prompt still starts a line of its own.
TEST_F(TerminalViewTest, AFullLastScreenStaysWhollyInView) {
  for (const auto& [terminalRows, ending] : {std::pair{25, ""}, {30, "bottom\n"}}) {
    SetSize(80, terminalRows);
    Open();
    ScreenGotoXY(1, 1);
    ScreenWrite("top");
    ScreenGotoXY(1, 25);
    ScreenWrite("bottom");
    Drain();
    TerminalViewClose();
    const std::string out = Drain();
    // Opening the view may clear the terminal too, so the last clear is the one that starts the
    // plain copy.
    const size_t start = out.rfind(kClear);
    ASSERT_NE(start, std::string::npos);
    const std::string text = out.substr(start + std::strlen(kClear));
    // Rows 1 to 24 each end in a newline, which makes 24. With 30 lines, row 25 follows with its
    // own.
    EXPECT_EQ(text, "top" + std::string(24, '\n') + ending) << terminalRows;
  }
}

TEST_F(TerminalViewTest, EmergencyRestoreLeavesTheAlternateScreenAndShowsTheLastScreen) {
  Open();
  ScreenWrite("Signal");
  TerminalViewRefresh();
  Drain();
  TerminalViewEmergencyRestore();
  EXPECT_TRUE(TerminalViewHeadless());
  const std::string out = Drain();
  const std::string text = std::string(kClear) + "Signal\n";
  const size_t leave = out.find("\x1b[?1049l");
  ASSERT_NE(leave, std::string::npos);
  // Makes sure that the tail compared next begins no earlier than the switch away from the
  // alternate screen.
  ASSERT_GE(out.size(), leave + text.size());
  EXPECT_EQ(out.substr(out.size() - text.size()), text);
  // A second restore finds the view already closed and must not print the screen again.
  TerminalViewEmergencyRestore();
  EXPECT_EQ(Drain(), "");
}

TEST_F(TerminalViewTest, SaysWhenTheTerminalIsSmallerThanTheScreen) {
  SetSize(60, 20);
  Open();
  EXPECT_NE(Drain().find("60x20, smaller than the 80x25"), std::string::npos);
  TerminalViewClose();
  // A terminal of exactly the screen's size is large enough for the notice to stay away.
  SetSize(80, 25);
  Open();
  EXPECT_EQ(Drain().find("smaller than"), std::string::npos);
}

TEST_F(TerminalViewTest, KeysFromTheTerminalArriveAsDosKeyCodes) {
  Open();
  KeyboardTestReadTerminal();
  // Plain keys, UTF-8, the normal-mode and the keypad-mode cursor key, F1, F10.
  const std::string typed = "a\xC3\xA9\x1b[A\x1bOB\x1bOP\x1b[21~\r\x7f";
  ASSERT_EQ(write(inWrite_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  std::string codes;
  while (KeyboardKeyPressed()) codes += static_cast<char>(KeyboardReadKey());
  // Keys without a character arrive as a 0 followed by a scan code: 48h up, 50h down, 3Bh F1, 44h
  // F10. The length 12 is given because the string would otherwise end at the first 0.
  EXPECT_EQ(codes, std::string("a\x82\0\x48\0\x50\0\x3b\0\x44\r\b", 12));
}

TEST(HostLogLine, WritesOneLineOfGlyphsToStandardErrorWhenHeadless) {
  PcTestReset();
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const int savedErr = dup(2);
  dup2(pipeFds[1], 2);
  HostLogLine("Carrier lost \x1b[2J\x07");
  // Standard error is put back before the checks, so that a failure message reaches the real one
  // and not the pipe.
  dup2(savedErr, 2);
  close(savedErr);
  // With the last write end closed, the read below returns 0 instead of hanging if nothing was
  // logged.
  close(pipeFds[1]);
  char buffer[256];
  const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
  close(pipeFds[0]);
  EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "Carrier lost \u2190[2J\u2022\n");
}

}  // namespace
