/*
 * Tests the translation between a line and its caller: telnet framing, and code page 437 against
 * UTF-8. Most tests open COM1 on one end of a socket pair, fds[0], and play the caller on fds[1];
 * others use an in-memory line or call the codec with no line at all. The settings come from
 * environment variables, which have to be set before the line is opened or attached. Bytes sent by
 * the caller are polled in and decoded, and bytes written by the program are encoded on their way
 * out.
 */
#include "pc/line_codec.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "pc/line_endpoint.h"
#include "pc/serial_machine.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/pc_testing.h"
#include "tests/support/tcp_pair.h"

namespace {

using namespace std::string_literals;

// Reads what has arrived within the time (the door's side writes at once).
std::string ReadFor(int fd, int ms) {
  std::string got;
  char chunk[512];
  pollfd ready{fd, POLLIN, 0};
  while (poll(&ready, 1, ms) > 0 && (ready.revents & POLLIN)) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    got.append(chunk, static_cast<size_t>(n));
    // The long wait is for the first bytes; once some have come, 50 ms of silence counts as the
    // end, so a test does not spend the full time again.
    ms = 50;
  }
  return got;
}

std::string Received(int com) {
  std::string got;
  uint8_t byte;
  // Polls once and then empties the queue. It does not wait, so a caller whose bytes may still be
  // under way has to try again.
  LinePollNow(com);
  while (LineHasInput(com) && LineRead(com, &byte, 1) == 1) got += static_cast<char>(byte);
  return got;
}

void Send(int com, const std::string& text) {
  LineWrite(com, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
  // Without the flush the text could stay collected in the line, and the other end would see
  // nothing yet.
  LineFlush(com);
}

class LineCodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    PcSerialMachineReset();
  }
  // The lines are reset while the descriptors are still open, then these are closed. Unsetting the
  // variables keeps one test's settings out of the next.
  void TearDown() override {
    PcSerialMachineReset();
    for (int fd : fds) if (fd >= 0) close(fd);
    for (const char* name : {"QUIZALMA_COM1", "QUIZALMA_TELNET", "QUIZALMA_CHARSET"}) unsetenv(name);
  }
  void TcpPair() { TcpSocketPair(fds); }
  void UnixPair() { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
  void Open() {
    setenv("QUIZALMA_COM1", ("fd:" + std::to_string(fds[0])).c_str(), 1);
    LineOpen(1);
  }
  int fds[2] = {-1, -1};
};

// Two telnet offers of three bytes each, sent when the line opens and before anything the program
// writes.
const std::string kOffers = "\xff\xfb\x01\xff\xfb\x03";

TEST_F(LineCodecTest, ATcpSocketSpeaksTelnet) {
  TcpPair();
  Open();
  EXPECT_EQ(ReadFor(fds[1], 1000), kOffers);
  // Accepts both offers, makes an offer of its own, then sends three data bytes with 0xFF doubled.
  // The literal is split before "a" and "b" because those letters are hex digits and would
  // otherwise join the escape before them.
  const std::string client = "\xff\xfd\x01\xff\xfd\x03\xff\xfb\x1f" "a\xff\xff" "b";
  ASSERT_EQ(write(fds[1], client.data(), client.size()), static_cast<ssize_t>(client.size()));
  ReadFor(fds[1], 0);
  std::string got;
  // Bytes over TCP may take a moment to arrive, so this tries up to 100 times, 1 ms apart, until
  // the three data bytes are in.
  for (int i = 0; i < 100 && got.size() < 3; ++i) {
    got += Received(1);
    if (got.size() < 3) usleep(1000);
  }
  EXPECT_EQ(got, "a\xff" "b");
  EXPECT_EQ(ReadFor(fds[1], 1000), "\xff\xfe\x1f");  // window size refused
  Send(1, "\xff");
  EXPECT_EQ(ReadFor(fds[1], 1000), "\xff\xff");
}

// Each console operation is one write: a caller's TCP connection must send it
// at once, not hold it until the caller acknowledges the one before (which a
// caller's TCP may delay by tens of milliseconds or more), with telnet or
// without.
TEST_F(LineCodecTest, ATcpLineSendsEveryWriteAtOnce) {
  for (const char* setting : {"on", "off"}) {
    SCOPED_TRACE(setting);
    // Run by hand so that each setting gets a fresh line and socket pair. In the first round the
    // descriptors are still -1 and nothing is closed.
    TearDown();
    SetUp();
    setenv("QUIZALMA_TELNET", setting, 1);
    TcpPair();
    Open();
    int noDelay = 0;
    socklen_t size = sizeof noDelay;
    ASSERT_EQ(getsockopt(fds[0], IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
    EXPECT_NE(noDelay, 0);
  }
}

TEST_F(LineCodecTest, TelnetIsChosenForTcpSocketsOrByTheSetting) {
  struct Case {
    bool tcp;
    const char* setting;
    bool telnet;
  };
  const Case cases[] = {
      {true, nullptr, true}, {true, "off", false}, {true, "OFF", false},
      {false, nullptr, false}, {false, "on", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tcp ? "tcp " : "unix ") + (c.setting ? c.setting : "unset"));
    TearDown();
    SetUp();
    if (c.setting) setenv("QUIZALMA_TELNET", c.setting, 1);
    if (c.tcp) TcpPair(); else UnixPair();
    Open();
    // Where no offer is expected, ReadFor would sit out its whole time, so it gets 20 ms instead
    // of 1000.
    EXPECT_EQ(ReadFor(fds[1], c.telnet ? 1000 : 20), c.telnet ? kOffers : "");
    // 0xFF tells the two modes apart: telnet has to double it, a plain line sends it as it is.
    Send(1, "\xff");
    EXPECT_EQ(ReadFor(fds[1], 1000), c.telnet ? "\xff\xff" : "\xff");
  }
}

// The caller's terminal: answers the cursor position request with the column.
std::thread Terminal(int fd, std::string report, std::string typedBefore = "") {
  // Needs a thread of its own, because LineOpen sends the request and looks for the answer before
  // it returns. The strings are captured by copy, so they live as long as the thread.
  return std::thread([fd, report, typedBefore] {
    std::string seen;
    char chunk[256];
    // Collects across reads, since the request may arrive in pieces. If the line closes first, the
    // thread returns and the join does not hang.
    while (seen.find("\x1b[6n") == std::string::npos) {
      ssize_t n = read(fd, chunk, sizeof chunk);
      if (n <= 0) return;
      seen.append(chunk, static_cast<size_t>(n));
    }
    const std::string answer = typedBefore + report;
    if (write(fd, answer.data(), answer.size()) < 0) return;
  });
}

TEST_F(LineCodecTest, AutoFindsAUtf8TerminalByItsCursorReport) {
  setenv("QUIZALMA_CHARSET", "auto", 1);
  UnixPair();
  // The test character is the two bytes C3 A9, sent from column 1. A UTF-8 terminal shows one
  // character and reports column 2; one that shows each byte reports column 3. The "x" typed ahead
  // of the report must still reach the program.
  std::thread terminal = Terminal(fds[1], "\x1b[7;2R", "x");
  Open();
  terminal.join();
  EXPECT_EQ(ReadFor(fds[1], 1000), "\r  \r");  // the test character blanked
  EXPECT_TRUE(LineSpeaksUtf8(1));
  EXPECT_EQ(Received(1), "x");
  Send(1, "\xc9\xcd\xbb");
  EXPECT_EQ(ReadFor(fds[1], 1000), "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97");  // ╔═╗
  const std::string typed = "\xc3\xa9";
  ASSERT_EQ(write(fds[1], typed.data(), 2), 2);
  // Leaves the two bytes time to arrive, as Received polls just once. They come out as the single
  // byte 0x82.
  usleep(10000);
  EXPECT_EQ(Received(1), "\x82");
}

TEST_F(LineCodecTest, AutoKeepsCodePage437WhenTheTerminalCountsTwoColumns) {
  setenv("QUIZALMA_CHARSET", "auto", 1);
  UnixPair();
  std::thread terminal = Terminal(fds[1], "\x1b[7;3R");
  Open();
  terminal.join();
  // Takes away the blanking, so that the next read holds nothing but the byte sent below.
  ReadFor(fds[1], 100);
  EXPECT_FALSE(LineSpeaksUtf8(1));
  Send(1, "\xc9");
  EXPECT_EQ(ReadFor(fds[1], 1000), "\xc9");
}

TEST_F(LineCodecTest, AutoKeepsCodePage437WhenTheTerminalDoesNotAnswer) {
  setenv("QUIZALMA_CHARSET", "auto", 1);
  UnixPair();
  Open();
  // Nobody reads during LineOpen, so the whole exchange is still there: the test character, the
  // request, then the blanking. Two spaces cover the character whether it took one column or two.
  EXPECT_EQ(ReadFor(fds[1], 1000), "\r\xc3\xa9\x1b[6n\r  \r");
  EXPECT_FALSE(LineSpeaksUtf8(1));
  Send(1, "\xdb");
  EXPECT_EQ(ReadFor(fds[1], 1000), "\xdb");
}

TEST_F(LineCodecTest, AnInMemoryLineTranslatesToo) {
  setenv("QUIZALMA_CHARSET", "utf8", 1);
  setenv("QUIZALMA_TELNET", "on", 1);
  LineMemoryAttach(1);
  EXPECT_EQ(LineMemoryTakeSent(1), kOffers);
  // Telnet is taken out before the UTF-8 is translated: the first three bytes vanish and C3 A9
  // becomes 0x82.
  LineMemoryInject(1, "\xff\xfd\x01" "caf\xc3\xa9");
  EXPECT_EQ(Received(1), "caf\x82");
  Send(1, "\xb0\xdb");
  EXPECT_EQ(LineMemoryTakeSent(1), "\xe2\x96\x91\xe2\x96\x88");
  EXPECT_TRUE(LineSpeaksUtf8(1));
  // The choice belongs to one line; port 2 was not attached and does not share it.
  EXPECT_FALSE(LineSpeaksUtf8(2));
}

TEST_F(LineCodecTest, ALineSpeaksCodePage437UnlessUtf8IsChosen) {
  setenv("QUIZALMA_TELNET", "on", 1);
  LineMemoryAttach(1);
  EXPECT_FALSE(LineSpeaksUtf8(1));
  unsetenv("QUIZALMA_TELNET");
  // Attaching again makes the line choose anew, this time without the telnet setting.
  LineMemoryAttach(1);
  EXPECT_FALSE(LineSpeaksUtf8(1));
}

}  // namespace

namespace {

// What looked like the start of the terminal's report and was not is the
// caller's, whole and in order, however the reads cut it.
TEST(LineCodec, BytesThatOnlyBeganLikeAReportPassWhole) {
  setenv("QUIZALMA_CHARSET", "auto", 1);
  LineCodec codec;
  std::string notice;
  LineCodecChoose(codec, false, notice);
  // The codec keeps its choice, so the variable can go at once; there is no fixture here to clear
  // it.
  unsetenv("QUIZALMA_CHARSET");
  std::string data, reply;
  for (const std::string read : {"a\x1b[12", ";", "4x", "b"}) {
    const size_t before = data.size();
    LineCodecDecode(codec, reinterpret_cast<const uint8_t*>(read.data()),
                    static_cast<int>(read.size()), data, reply);
    // A read may release what earlier reads held back. Before "4x" that is at most the five bytes
    // ESC [ 1 2 ; and so 2 + 5 = 7 bytes can come out.
    EXPECT_LE(data.size() - before, read.size() + 5u);
  }
  EXPECT_EQ(data, "a\x1b[12;4xb");
  // A false start does not settle the question; the codec goes on looking for the report.
  EXPECT_EQ(codec.charset, LineCharset::Asking);
  EXPECT_EQ(reply, "");
  // A caller's ESC just before the report does not hide it.
  const std::string read = "\x1b\x1b[3;2Rz";
  LineCodecDecode(codec, reinterpret_cast<const uint8_t*>(read.data()),
                  static_cast<int>(read.size()), data, reply);
  // Column 2 in the report selects UTF-8. The report itself is swallowed, while the lone ESC
  // before it and the "z" after it are passed on.
  EXPECT_EQ(codec.charset, LineCharset::Utf8);
  EXPECT_EQ(data, "a\x1b[12;4xb\x1bz");
}

}  // namespace

namespace {

// The telnet default depends on the socket: an unknown value leaves it on for TCP and off
// otherwise, and the notice names the outcome. Case does not matter, and "UTF-8" is accepted for
// utf8 without a notice.
TEST(LineCodec, ASettingNotUnderstoodKeepsTheDefaultAndSaysSo) {
  struct Case {
    const char* telnet;
    const char* charset;
    bool tcp;
    bool usesTelnet;
    LineCharset charsetUsed;
    std::string notice;
  };
  const Case cases[] = {
      {"yes", nullptr, true, true, LineCharset::Cp437,
       "QUIZALMA_TELNET=yes is not on or off; telnet used."},
      {"1", nullptr, false, false, LineCharset::Cp437,
       "QUIZALMA_TELNET=1 is not on or off; no telnet."},
      {nullptr, "latin1", false, false, LineCharset::Cp437,
       "QUIZALMA_CHARSET=latin1 is not cp437, utf8 or auto; cp437 used."},
      {nullptr, "UTF-8", false, false, LineCharset::Utf8, ""},
      {"On", "Auto", false, true, LineCharset::Asking, ""},
  };
  for (const Case& c : cases) {
    // A null entry must unset the variable, or the value of the case before would still count.
    if (c.telnet) setenv("QUIZALMA_TELNET", c.telnet, 1); else unsetenv("QUIZALMA_TELNET");
    if (c.charset) setenv("QUIZALMA_CHARSET", c.charset, 1); else unsetenv("QUIZALMA_CHARSET");
    LineCodec codec;
    std::string notice;
    LineCodecChoose(codec, c.tcp, notice);
    EXPECT_EQ(codec.telnet, c.usesTelnet) << notice;
    EXPECT_EQ(codec.charset, c.charsetUsed) << notice;
    EXPECT_EQ(notice, c.notice);
  }
  unsetenv("QUIZALMA_TELNET");
  unsetenv("QUIZALMA_CHARSET");
}

}  // namespace
