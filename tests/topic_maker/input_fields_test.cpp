// The topic maker's input fields and prompts, run alone on the scripted
// keyboard: what ends up in the text and what the cells show.
#include <gtest/gtest.h>

#include <string>

#include "pc/keyboard.h"
#include "tests/support/door_fixture.h"
#include "tests/topic_maker/editor_script.h"
#include "topic_maker/input_fields.h"
#include "topic_maker/screen_output.h"

namespace {

// Plays scripted keys into the topic maker's text fields one field at a time and compares the text
// that comes back with the cells left on the screen. Tables of cases drive the entry field and the
// overtype field, and each case gets its own EditorScript, so no keys or cells carry over. The
// script is created before the field is drawn, then the keys are queued, and RunOperation runs the
// field on them. Number parsing is tested from a plain table without a script.
struct EntryCase {
  const char* what;
  std::string keys;
  int length;
  bool offersStop;
  std::string text;   // returned
  std::string cells;  // the field's cells afterwards
};

// Two traces from the table: "abc", two Backspaces and "xy" go abc, a, axy. With stop offered,
// "ab", Esc, N, "c" opens the question, declines it and appends to the kept text, giving "abc".
TEST(EntryField, TakesEveryCodeButBackspaceEnterAndStopAsACharacter) {
  // An extended key arrives as a zero byte and then its scan code. The braces keep the zero, where
  // a string literal would end at it.
  const std::string ext{'\0', static_cast<char>(Scan::Up)};
  const std::vector<EntryCase> cases = {
      {"22 characters into 21", std::string(22, 'x') + "\r", 21, false, std::string(21, 'x'), std::string(21, 'x')},
      {"Backspace in an empty field", "\b\bab\r", 5, false, "ab", "ab   "},
      {"Backspace after three", "abc\b\r", 5, false, "ab", "ab   "},
      {"Backspace then typed again", "abc\b\bxy\r", 5, false, "axy", "axy  "},
      {"an arrow key is two characters", "a" + ext + "\r", 30, true, "a" + ext, "a H  "},
      {"control codes are characters", "\x01\x07\n\r", 5, false, "\x01\x07\n", "\x01\x07\n  "},
      {"Esc without stop is a character", "a\x1b\r", 5, false, "a\x1b", "a\x1b   "},
      {"Esc, N: the field goes on with its text", "ab\x1bNc\r", 5, true, "abc", "abc  "},
      {"Esc and Enter do not answer Stop Here", "ab\x1b\x1b\rnc\r", 5, true, "abc", "abc  "},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Creating the script resets the screen double, so ClearField has to come after it.
    EditorScript run;
    ClearField(45, 8, c.length);
    run.Keys(c.keys);
    EntryResult result;
    EXPECT_EQ(run.RunOperation([&] { result = EntryField(45, 8, c.length, c.offersStop); }), -1);
    EXPECT_FALSE(result.stopped.stop);
    EXPECT_EQ(result.text, c.text);
    // Only as many cells as the case lists are compared, so a 30-cell field may be described by
    // its first five.
    EXPECT_EQ(LocalCells(45, 8, c.cells.size()), c.cells);
    for (int column = 45; column < 45 + int(c.cells.size()); ++column)
      EXPECT_EQ(LocalAttr(column, 8), 0x70) << column;
    // The cursor rests just behind the text: 21 characters from column 45 leave it in column 66.
    EXPECT_EQ(LocalCursorColumn(), 45 + int(c.text.size()));
    // After a declined Stop Here the question must be gone from row 23.
    EXPECT_EQ(LocalRow(23), "");
    // LocalCells gives a blank for the zero byte of an arrow key, so the raw character codes are
    // compared here too.
    for (size_t i = 0; i < c.text.size(); ++i)
      EXPECT_EQ(LocalChar(45 + int(i), 8), static_cast<uint8_t>(c.text[i])) << i;
  }
}

TEST(EntryField, StopAnswersComeBackWithTheSaveAnswer) {
  for (const char* answer : {"Y", "y", "N", "n"}) {
    SCOPED_TRACE(answer);
    EditorScript run;
    std::string stopPrompt;
    // The "?", Enter and second Esc must all be passed over before "y" accepts the stop; the last
    // key answers the save question.
    run.Keys("ab\x1b").Check([&] { stopPrompt = LocalRow(23); }).Keys(std::string("?\r\x1by") + answer);
    EntryResult result;
    EXPECT_EQ(run.RunOperation([&] { result = EntryField(45, 8, 30, true); }), -1);
    EXPECT_EQ(stopPrompt, std::string(36, ' ') + "Stop Here ?");
    EXPECT_TRUE(result.stopped.stop);
    EXPECT_EQ(result.stopped.save, answer[0] == 'Y' || answer[0] == 'y');
    EXPECT_EQ(LocalFind(23, "Save Progress ? "), 35);
    ExpectLocalText(35, 23, "Save Progress ? ", 0x0F);
  }
}

struct OvertypeCase {
  const char* what;
  std::string start;
  std::string keys;  // "R" and "L" stand for the arrows
  int length;
  std::string text;
  std::string cells;  // what the field shows afterwards, from its start
};

// Capital R and L cannot be typed as letters in these cases, because each becomes a two-byte arrow
// key.
std::string Arrows(const std::string& keys) {
  std::string codes;
  for (char c : keys) {
    if (c == 'R') codes += std::string{'\0', static_cast<char>(Scan::Right)};
    else if (c == 'L') codes += std::string{'\0', static_cast<char>(Scan::Left)};
    else codes += c;
  }
  return codes;
}

// Screen and text may differ. In "hello", eight right arrows reach the 9th cell, where z is shown,
// but the text has no gap and becomes "helloz".
TEST(OvertypeField, ArrowsMoveCharactersReplaceOrAppendAndNothingShortens) {
  const std::vector<OvertypeCase> cases = {
      {"the third of three letters replaced", "abc", "RRx\r", 30, "abx", "abx  "},
      {"typed into the 9th cell of a 5-letter text", "hello", "RRRRRRRRz\r", 20, "helloz", "hello   z  "},
      {"Backspace changes nothing", "abc", "\b\b\r", 30, "abc", "abc  "},
      {"blanks typed over characters stay", "abc", "  \r", 30, "  c", "  c  "},
      {"left arrow at the start stays", "abc", "LLx\r", 30, "xbc", "xbc  "},
      {"past the field's end nothing more goes in", "", "abcdef\r", 4, "abcd", "abcd"},
      {"right arrow stops one past the end, where typing is ignored", "ab", "RRRRRRyLz\r", 4, "abz", "ab z"},
      {"other extended keys are ignored", "ab", std::string{'\0', char(Scan::Up)} + "x\r", 4, "xb", "xb  "},
  };
  for (const OvertypeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditorScript run;
    // The start text must not be longer than the field, or the unsigned subtraction wraps to a
    // huge blank count.
    PutTextAt(18, 7, 0, 7, c.start + std::string(size_t(c.length) - c.start.size(), ' '));
    run.Keys(Arrows(c.keys));
    std::string text = c.start;
    EXPECT_EQ(run.RunOperation([&] { OvertypeField(18, 7, c.length, text); }), -1);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(LocalCells(18, 7, c.cells.size()), c.cells);
  }
}

// Blanks are accepted in front of a number but not behind it: "  7" gives 7 and "5 " gives 0.
TEST(WholeNumberValue, ReadsTheNumberAsValDoesAndZeroForAnythingElse) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"", 0}, {"0", 0}, {"120", 120}, {"121", 121}, {"  7", 7}, {"007", 7}, {"-5", -5},
      {"+3", 3}, {"a", 0}, {"12a", 0}, {"1 2", 0}, {"5 ", 0}, {"-", 0}, {" ", 0}};
  for (const auto& [text, value] : cases) EXPECT_EQ(WholeNumberValue(text), value) << "'" << text << "'";
}

}  // namespace
