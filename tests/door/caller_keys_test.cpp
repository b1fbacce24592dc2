/*
 * Checks how a remote caller's raw bytes become keys, at two levels. The CallerKeys tests hand
 * bytes and made-up times straight to a CallerKeyDecoder, and compare the keys it queues as one
 * string. The CallerKeyWait tests send the same kind of bytes down the in-memory line and read
 * them with DoorReadKey, DoorReadLineKey and DoorKeyPressed. Time is part of the input at both
 * levels: it settles whether an ESC is a key or begins a sequence, and a pause parts an Enter from
 * the text before it.
 */
#include "door/caller_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/console.h"
#include "door/session.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "serial/serial.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/support/door_fixture.h"

namespace {

// One read of the caller's bytes and the milliseconds since the read before.
struct Read {
  std::string bytes;
  uint64_t afterMs = 0;
};

// Writes a key as text so that a whole run of keys compares as one string. A Char key leaves the
// switch and is told apart by its byte further down.
std::string Describe(const CallerKey& key) {
  switch (key.name) {
    case CallerKeyName::Up: return "<Up>";
    case CallerKeyName::Down: return "<Down>";
    case CallerKeyName::Right: return "<Right>";
    case CallerKeyName::Left: return "<Left>";
    case CallerKeyName::Home: return "<Home>";
    case CallerKeyName::End: return "<End>";
    case CallerKeyName::Insert: return "<Ins>";
    case CallerKeyName::Delete: return "<Del>";
    case CallerKeyName::PageUp: return "<PgUp>";
    case CallerKeyName::PageDown: return "<PgDn>";
    case CallerKeyName::Other: return "<Other>";
    case CallerKeyName::Char: break;
  }
  // Both flags are needed for <LineEnd>: "1\r\n" gives 1<LineEnd>, while "\r\n" with no text
  // before it is an <Enter>.
  if (key.ch == '\r') return key.lineEnd && key.withLine ? "<LineEnd>" : "<Enter>";
  if (key.ch == 0x1B) return "<Esc>";
  if (key.ch == 0x08) return "<BS>";
  return std::string(1, static_cast<char>(key.ch));
}

// Feeds the reads as they arrive, the clock running between them, and lists
// the keys (none read before the end); a lone ESC gets its wait at the end.
std::string Decode(const std::vector<Read>& reads, uint64_t waitAtEndMs = 0) {
  CallerKeyDecoder decoder;
  // Only differences from this start count, since the cases give times between reads.
  uint64_t now = 1000;
  std::string keys;
  auto drain = [&] {
    while (!CallerKeysEmpty(decoder)) keys += Describe(CallerKeysTake(decoder));
  };
  for (const Read& read : reads) {
    now += read.afterMs;
    // Expiry comes before the new bytes, so what has waited too long is settled without them. With
    // "\x1b[" at 1000 and "A" kLoneEscMs later, the sequence is dropped here and A comes out as a
    // letter.
    CallerKeysExpire(decoder, now);
    for (char c : read.bytes) CallerKeysFeed(decoder, static_cast<uint8_t>(c), now);
    // Tells the decoder where a read stops. "1\r" in one read ends a line, but "1" and "\r" in two
    // reads give 1<Enter>, even with 0 ms between them.
    CallerKeysReadEnds(decoder);
  }
  // With the default wait of 0 this runs at the time of the last read, so an ESC that has just
  // come stays held and is missing from the result.
  CallerKeysExpire(decoder, now + waitAtEndMs);
  drain();
  return keys;
}

struct StreamCase {
  const char* name;
  std::vector<Read> reads;
  std::string keys;
  // Last and defaulted, so that rows where no ESC is left waiting can omit it.
  uint64_t waitAtEndMs = 0;
};

TEST(CallerKeys, DecodesWhatTerminalsSendForKeys) {
  using namespace std::string_literals;
  // Rows with a NUL need the s suffix, as a plain literal would end at the NUL. In the endless
  // sequence the decoder gives up with one <Other>, and the seven 1s and the A still to come are
  // read as plain characters.
  const StreamCase cases[] = {
      {"plain keys", {{"1aZ"}}, "1aZ"},
      {"CR alone", {{"\r"}}, "<Enter>"},
      {"CR LF is one Enter", {{"\r\n"}}, "<Enter>"},
      {"CR NUL is one Enter", {{"\r\0"s}}, "<Enter>"},
      {"bare LF is Enter", {{"\n"}}, "<Enter>"},
      {"two Enters", {{"\r\n\r\n"}}, "<Enter><Enter>"},
      {"CR CR", {{"\r\r"}}, "<Enter><Enter>"},
      {"a NUL on its own is nothing", {{"a\0b"s}}, "ab"},
      {"line sent with CR LF", {{"1\r\n"}}, "1<LineEnd>"},
      {"line sent with LF (nc)", {{"paris\n"}}, "paris<LineEnd>"},
      {"line sent with CR NUL", {{"a\r\0"s}}, "a<LineEnd>"},
      {"line whose CR LF a server folded to CR", {{"1\r"}}, "1<LineEnd>"},
      {"word sent with a bare CR", {{"paris\r"}}, "paris<LineEnd>"},
      {"an empty line behind a line", {{"1\r\r"}}, "1<LineEnd><Enter>"},
      {"CR typed later", {{"1"}, {"\r", 300}}, "1<Enter>"},
      {"CR in the next read", {{"1"}, {"\r"}}, "1<Enter>"},
      {"CR NUL typed later", {{"1"}, {"\r\0"s, 300}}, "1<Enter>"},
      {"CR and LF split across reads", {{"1\r"}, {"\n", 2}}, "1<LineEnd>"},
      {"Enter typed later", {{"1"}, {"\r\n", 300}}, "1<Enter>"},
      {"LF long after a CR still belongs to it", {{"\r"}, {"\nx", 500}}, "<Enter>x"},
      {"arrows", {{"\x1b[A\x1b[B\x1b[C\x1b[D"}}, "<Up><Down><Right><Left>"},
      {"arrows in application mode", {{"\x1bOA\x1bOB\x1bOC\x1bOD"}}, "<Up><Down><Right><Left>"},
      {"home and end", {{"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~"}},
       "<Home><End><Home><End><Home><End><Home><End>"},
      {"editing keys", {{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}}, "<Ins><Del><PgUp><PgDn>"},
      {"function keys", {{"\x1bOP\x1b[15~\x1b[[A\x1b[24~"}}, "<Other><Other><Other><Other>"},
      {"modified arrow", {{"\x1b[1;5A"}}, "<Up>"},
      {"cursor position report", {{"\x1b[12;40R"}}, "<Other>"},
      {"keys around a sequence", {{"a\x1b[Ab"}}, "a<Up>b"},
      {"sequence split across reads", {{"\x1b"}, {"[", 20}, {"B", 20}}, "<Down>"},
      {"lone ESC after its wait", {{"\x1b"}}, "<Esc>", kLoneEscMs},
      {"lone ESC not before its wait", {{"\x1b"}}, "", kLoneEscMs - 1},
      {"ESC then a key", {{"\x1bx"}}, "<Esc>x"},
      {"ESC ESC", {{"\x1b\x1b"}}, "<Esc><Esc>", kLoneEscMs},
      {"a cut-off sequence is dropped", {{"\x1b["}, {"A", kLoneEscMs}}, "A"},
      {"a sequence broken by a control", {{"\x1b[1\r"}}, "<Enter>"},
      {"an endless sequence is dropped", {{"\x1b[111111111111111111111A"}}, "<Other>1111111A"},
      {"DEL is Backspace", {{"ab\x7f"}}, "ab<BS>"},
  };
  for (const StreamCase& c : cases) {
    EXPECT_EQ(Decode(c.reads, c.waitAtEndMs), c.keys) << c.name;
  }
}

// The door's key wait over the in-memory line, the fake clock moving 50 ms at
// each idle wait.
class CallerKeyWait : public ::testing::Test {
 protected:
  void SetUp() override { TestDoorRemote(); }
  // Sends the bytes, then moves the clock one step at a time until the serial side has a
  // character. The limit of 100 steps keeps a line that delivers nothing from looping forever.
  static void Arrives(const std::string& bytes) {
    CallerTypes(bytes);
    for (int i = 0; i < 100 && !SerialCharReady(); ++i) ClockDelay(1);
  }
};

// DoorReadKey takes a one-key answer, and the line end sent along with it must not answer the next
// question. A line end that comes alone after a pause is still Enter.
TEST_F(CallerKeyWait, DropsTheLineEndBehindAKeyTakenOnItsOwn) {
  Arrives("1\r\n");
  EXPECT_EQ(DoorReadKey(), '1');
  EXPECT_FALSE(DoorKeyPressed());
  Arrives("a\n");
  EXPECT_EQ(DoorReadKey(), 'a');
  ClockTestAdvance(200);
  Arrives("\r\n");  // an empty line is Enter
  EXPECT_EQ(DoorReadKey(), '\r');
  // Behind a server that folds CR LF to CR, and from a client ending lines
  // with CR NUL.
  for (const std::string& line : {std::string("b\r"), std::string("c\r\0", 3)}) {
    // The pause sets this line apart from the key read before it.
    ClockTestAdvance(200);
    Arrives(line);
    EXPECT_EQ(DoorReadKey(), line[0]);
    EXPECT_FALSE(DoorKeyPressed()) << line;
  }
  ClockTestAdvance(200);
  Arrives("\r");
  EXPECT_EQ(DoorReadKey(), '\r');
}

// DoorReadLineKey hands on the line end that DoorReadKey would drop, because line input needs it
// to finish.
TEST_F(CallerKeyWait, ALineBeingTypedKeepsItsEnter) {
  Arrives("ab\r\n");
  EXPECT_EQ(DoorReadLineKey(), 'a');
  EXPECT_EQ(DoorReadLineKey(), 'b');
  EXPECT_EQ(DoorReadLineKey(), '\r');
  // The answer to a question, then the next prompt is a line.
  Arrives("c\r\n");
  EXPECT_EQ(DoorReadKey(), 'c');
  Arrives("paris\n");
  std::string line;
  // The loop stops at '\r', so the LF behind paris has to arrive as one. Had the CR LF behind c
  // been left over, the loop would stop at once with an empty line.
  for (uint8_t key = DoorReadLineKey(); key != '\r'; key = DoorReadLineKey()) line += char(key);
  EXPECT_EQ(line, "paris");
  // A line whose CR LF was folded to CR keeps its Enter as well.
  Arrives("d\r");
  EXPECT_EQ(DoorReadKey(), 'd');
  Arrives("rome\r");
  line.clear();
  for (uint8_t key = DoorReadLineKey(); key != '\r'; key = DoorReadLineKey()) line += char(key);
  EXPECT_EQ(line, "rome");
}

TEST_F(CallerKeyWait, AnEnterTypedAfterAPauseIsAKey) {
  Arrives("1");
  EXPECT_EQ(DoorReadKey(), '1');
  // Without text in front of it in the same burst, the CR LF sent after this pause counts as a key
  // of its own.
  ClockTestAdvance(200);
  Arrives("\r\n");
  EXPECT_EQ(DoorReadKey(), '\r');
  Arrives("x");
  EXPECT_EQ(DoorReadKey(), 'x');
  ClockTestAdvance(200);
  Arrives(std::string("\r\0", 2));  // CR NUL on its own: a key's Enter
  EXPECT_EQ(DoorReadKey(), '\r');
}

// Keys with no character set for them are passed over by DoorReadKey, so q is the first key it
// returns. DoorKeyPressed must agree and not announce the Down.
TEST_F(CallerKeyWait, CursorKeysAreNeverLetters) {
  Arrives("\x1b[A\x1bOD\x1b[5~q");
  EXPECT_EQ(DoorReadKey(), 'q');
  Arrives("\x1b[B");
  EXPECT_FALSE(DoorKeyPressed());
}

TEST_F(CallerKeyWait, UpAndDownArriveAsTheCharactersSetForThem) {
  // The first argument stands for Up, the second for Down. Right has no character, so nothing is
  // left after '8' and '2'.
  DoorSetArrowKeys('8', '2');
  Arrives("\x1b[A\x1bOB\x1b[C");
  EXPECT_EQ(DoorReadKey(), '8');
  EXPECT_EQ(DoorReadKey(), '2');
  EXPECT_FALSE(DoorKeyPressed());
  // The sysop's own Down key is mapped in the same way as the caller's.
  KeyboardTestTypeExtended(Scan::Down);
  EXPECT_EQ(DoorReadKey(), '2');
  // Zeros switch the mapping off: the Up is dropped again and z comes first.
  DoorSetArrowKeys(0, 0);
  Arrives("\x1b[Az");
  EXPECT_EQ(DoorReadKey(), 'z');
}

TEST_F(CallerKeyWait, ALoneEscArrivesBeforeTheWaitSleeps) {
  Arrives("\x1b");
  const uint64_t before = ClockMonotonicMs();
  EXPECT_EQ(DoorReadKey(), 0x1B);
  // The ESC is handed over without any time passing, so the blocking read does not sit out
  // kLoneEscMs.
  EXPECT_EQ(ClockMonotonicMs(), before);
  // The rest of a sequence that came late is no letter.
  Arrives("[Ax");
  EXPECT_EQ(DoorReadKey(), 'x');
}

// DoorKeyPressed, unlike the blocking read, holds the ESC back until its wait is over. The clock
// moves in steps of 10 ms and may overshoot, hence the test for at least kLoneEscMs.
TEST_F(CallerKeyWait, ALoneEscSeenByPollingArrivesAfterAShortWait) {
  Arrives("\x1b");
  const uint64_t before = ClockMonotonicMs();
  while (!DoorKeyPressed()) ClockTestAdvance(10);
  EXPECT_GE(ClockMonotonicMs() - before, kLoneEscMs);
  EXPECT_EQ(DoorReadKey(), 0x1B);
}

TEST(CallerKeys, AnEscSettledEarlyStillSwallowsItsSequence) {
  struct Case {
    const char* name;
    // Counted from the ESC, which is fed at 1000.
    uint64_t laterMs;
    std::string rest, keys;
  };
  const Case cases[] = {
      {"rest of an arrow", 20, "[A", "<Esc><Up>"},
      {"rest in application mode", 20, "OB", "<Esc><Down>"},
      {"a key after the ESC", 20, "x", "<Esc>x"},
      {"a bracket long after", kLoneEscMs + 1, "[A", "<Esc>[A"},
  };
  for (const Case& c : cases) {
    CallerKeyDecoder decoder;
    CallerKeysFeed(decoder, 0x1B, 1000);
    // Settling turns the held ESC into a key at once and reports that it did so. The second call
    // finds nothing held and returns false.
    EXPECT_TRUE(CallerKeysSettle(decoder, 1000));
    EXPECT_FALSE(CallerKeysSettle(decoder, 1000));
    // No expiry runs before these bytes, so the time passed with them has to show that "[A" at
    // kLoneEscMs + 1 is too late to belong to the ESC.
    for (char ch : c.rest) CallerKeysFeed(decoder, static_cast<uint8_t>(ch), 1000 + c.laterMs);
    CallerKeysExpire(decoder, 1000 + c.laterMs + kLoneEscMs);
    std::string keys;
    while (!CallerKeysEmpty(decoder)) keys += Describe(CallerKeysTake(decoder));
    EXPECT_EQ(keys, c.keys) << c.name;
  }
}

}  // namespace
