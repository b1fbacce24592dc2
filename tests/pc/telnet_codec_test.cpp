/*
 * Feeds telnet byte streams to the codec and checks what is left as the caller's data and what is
 * sent back as replies. Tables of cases go through Decode, which keeps one codec across the reads
 * of a case, so a command may be cut at a read's end. Two tables cover option answers and the
 * limit on sub-negotiations; separate tests check the opening offers and the doubling of FFh on
 * output.
 */
#include "pc/telnet_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// BINARY needs the s suffix: built from a plain literal, the string would stop at the zero byte
// and be empty.
const std::string IAC = "\xff", WILL = "\xfb", WONT = "\xfc", DO = "\xfd", DONT = "\xfe",
                  SB = "\xfa", SE = "\xf0", ECHO = "\x01", SGA = "\x03", TTYPE = "\x18",
                  NAWS = "\x1f", BINARY = "\x00"s;

struct Decoded {
  std::string data, reply;
};

// The reads as they arrive, after the door's opening offers.
Decoded Decode(const std::vector<std::string>& reads, bool offered = true) {
  TelnetCodec codec;
  std::string start;
  // The offers go to a string that is thrown away, so out.reply holds only the answers to the
  // reads.
  if (offered) TelnetStart(codec, start);
  Decoded out;
  for (const std::string& read : reads) {
    TelnetDecode(codec, reinterpret_cast<const uint8_t*>(read.data()), static_cast<int>(read.size()),
                 out.data, out.reply);
  }
  return out;
}

TEST(Telnet, OffersToEchoAndSuppressGoAhead) {
  TelnetCodec codec;
  std::string start;
  TelnetStart(codec, start);
  EXPECT_EQ(start, IAC + WILL + ECHO + IAC + WILL + SGA);
}

struct StreamCase {
  const char* name;
  std::vector<std::string> reads;
  std::string data, reply;
  // With offers made, a DO ECHO is the client's consent and gets no reply. Without them it is a
  // request and is answered with WILL ECHO, so one case sets this to false.
  bool offered = true;
};

TEST(Telnet, TakesCommandsOutOfTheCallersBytesAndAnswersRequests) {
  // In the split command, IAC, WILL and NAWS come in three reads: the data is "ab" and the refusal
  // goes out once the option byte is there. A request repeated for a state already agreed, like
  // the second WILL SGA, gets no second answer, which keeps two sides from answering each other
  // forever. The literals are written "\xff" "b" because a hex escape would take the b as another
  // digit.
  const StreamCase cases[] = {
      {"plain bytes", {"abc\r\n"}, "abc\r\n", ""},
      {"IAC IAC is one FFh", {"a" + IAC + IAC + "b"}, "a\xff" "b", ""},
      {"IAC IAC split", {"a" + IAC, IAC + "b"}, "a\xff" "b", ""},
      {"answers to the offers need no answer", {IAC + DO + ECHO + IAC + DO + SGA + "x"}, "x", ""},
      {"the door's offer refused", {IAC + DONT + ECHO}, "", ""},
      {"DO ECHO unasked is accepted", {IAC + DO + ECHO}, "", IAC + WILL + ECHO, false},
      {"other DO refused", {IAC + DO + BINARY}, "", IAC + WONT + BINARY},
      {"client's SGA accepted once", {IAC + WILL + SGA, IAC + WILL + SGA}, "", IAC + DO + SGA},
      {"client's echo refused", {IAC + WILL + ECHO}, "", IAC + DONT + ECHO},
      {"terminal type and window size refused",
       {IAC + WILL + TTYPE + IAC + WILL + NAWS}, "", IAC + DONT + TTYPE + IAC + DONT + NAWS},
      {"command split across reads", {"a" + IAC, WILL, NAWS + "b"}, "ab", IAC + DONT + NAWS},
      {"sub-negotiation removed",
       {"1" + IAC + SB + NAWS + "\x00\x50\x00\x18"s + IAC + SE + "2"}, "12", ""},
      {"sub-negotiation with IAC IAC inside, split",
       {IAC + SB + TTYPE + "\x00" "AN"s, "SI" + IAC + IAC, IAC + SE + "z"}, "z", ""},
      {"two-byte commands removed", {"a" + IAC + "\xf1" + IAC + "\xf9" + "b"}, "ab", ""},
      {"echo turned off after it was on", {IAC + DO + ECHO, IAC + DONT + ECHO}, "",
       IAC + WONT + ECHO},
      {"client stops its SGA", {IAC + WILL + SGA, IAC + WONT + SGA}, "",
       IAC + DO + SGA + IAC + DONT + SGA},
  };
  for (const StreamCase& c : cases) {
    Decoded got = Decode(c.reads, c.offered);
    EXPECT_EQ(got.data, c.data) << c.name;
    EXPECT_EQ(got.reply, c.reply) << c.name;
  }
}

// A sub-negotiation holds at most 512 bytes between IAC SB and IAC SE (the
// option byte and an IAC IAC pair counted as one each): one that runs longer
// without its end is dropped, and what follows is the caller's input again.
TEST(Telnet, ASubNegotiationThatNeverEndsIsDroppedAfter512Bytes) {
  const std::string full = TTYPE + std::string(511, 'x');  // 512 bytes
  // The IAC IAC case counts 1 option byte + 509 x + 1 for the pair + 1 for y = 512, so z is byte
  // 513 and comes out as input. In small reads, 300 + 212 bytes fill the limit before "he". Of the
  // megabyte, the first 512 q are dropped and the other 1,048,064 come through.
  const StreamCase cases[] = {
      {"512 bytes and its end", {IAC + SB + full + IAC + SE + "ok"}, "ok", ""},
      {"no end: byte 513 on is input", {IAC + SB + full + "hello"}, "hello", ""},
      {"no end, in small reads", {IAC + SB, full.substr(0, 300), full.substr(300) + "he", "llo"},
       "hello", ""},
      {"IAC IAC inside counts once", {IAC + SB + TTYPE + std::string(509, 'x') + IAC + IAC + "y" + "z"},
       "z", ""},
      {"a command right behind the overflow", {IAC + SB + full + IAC + DO + BINARY + "k"}, "k",
       IAC + WONT + BINARY},
      {"an escaped FFh right behind the overflow", {IAC + SB + full + IAC + IAC + "k"}, "\xff" "k", ""},
      {"a later sub-negotiation counts afresh",
       {IAC + SB + full + "a" + IAC + SB + full + IAC + SE + "b"}, "ab", ""},
      {"a megabyte of it", {IAC + SB + std::string(1 << 20, 'q') + "end"},
       std::string((1 << 20) - 512, 'q') + "end", ""},
  };
  for (const StreamCase& c : cases) {
    Decoded got = Decode(c.reads);
    EXPECT_EQ(got.data, c.data) << c.name;
    EXPECT_EQ(got.reply, c.reply) << c.name;
  }
}

TEST(Telnet, DoublesIacOnOutput) {
  const std::string text = "a\xff" "b\xff\xff";
  std::string wire;
  TelnetEncode(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()), wire);
  // Each of the three FFh bytes is doubled, so 5 bytes of text become 8 on the wire.
  EXPECT_EQ(wire, "a\xff\xff" "b\xff\xff\xff\xff");
}

}  // namespace
