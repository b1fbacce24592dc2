#include "pc/line_endpoint.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/memory_line.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "files/io_error.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "pc/serial_machine.h"
#include "pc/text_screen.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/program_end.h"
#include "tests/doubles/scripted_idle.h"
#include "tests/support/tcp_pair.h"

namespace {

// What the other end of a descriptor line has received so far.
std::string Drain(int fd) {
  std::string got;
  char chunk[4096];
  pollfd ready{fd, POLLIN, 0};
  while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    got.append(chunk, n);
  }
  return got;
}

// Waits (1 s at most per read) until the other end has received `count`
// bytes; what was sent is already in the socket, the bound only keeps a
// broken line from hanging the test.
std::string DrainExactly(int fd, size_t count) {
  std::string got;
  char chunk[4096];
  pollfd ready{fd, POLLIN, 0};
  while (got.size() < count && poll(&ready, 1, 1000) > 0 && (ready.revents & POLLIN)) {
    ssize_t n = read(fd, chunk, std::min(sizeof chunk, count - got.size()));
    if (n <= 0) break;
    got.append(chunk, n);
  }
  return got;
}

std::string Receive(int com, int atMost) {
  std::string got;
  uint8_t byte;
  for (int i = 0; i < atMost && LineHasInput(com); ++i) {
    LineRead(com, &byte, 1);
    got += static_cast<char>(byte);
  }
  return got;
}

class LineEndpointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    PcSerialMachineReset();
  }
  void TearDown() override {
    PcSerialMachineReset();
    for (int fd : fds) close(fd);
    unsetenv("QUIZALMA_COM1");
    unsetenv("QUIZALMA_TELNET");
  }
  // COM1 on one end of a socket pair; the test holds the other end.
  // A packet socket keeps each write of the line apart.
  int SocketLine(int type = SOCK_STREAM) {
    int pair[2];
    EXPECT_EQ(socketpair(AF_UNIX, type, 0, pair), 0);
    fds[0] = pair[0];
    fds[1] = pair[1];
    setenv("QUIZALMA_COM1", ("fd:" + std::to_string(pair[0])).c_str(), 1);
    LineOpen(1);
    return pair[1];
  }
  int fds[2] = {-1, -1};
};

TEST_F(LineEndpointTest, AnInheritedSocketCarriesBytesBothWays) {
  int peer = SocketLine();
  EXPECT_TRUE(LineCarrier(1));
  EXPECT_TRUE(LineCts(1));
  ASSERT_EQ(write(peer, "hi\0\xff", 4), 4);
  LinePollNow(1);
  EXPECT_EQ(Receive(1, 10), std::string("hi\0\xff", 4));

  const uint8_t reply[] = {'o', 'k', 0x1B, 0x80};
  LineWrite(1, reply, 4);
  LineFlush(1);
  EXPECT_EQ(Drain(peer), "ok\x1b\x80");
}

// A write after the caller's end has gone ends nothing but the line: with
// the signal set aside as the programs do, and held back where it is not.
TEST_F(LineEndpointTest, AWriteToAGoneCallerIsAHangUpNotTheEndOfTheProgram) {
  for (const bool programSignals : {true, false}) {
    auto writeToGoneCaller = [&] {
      if (programSignals) PcInstallSignals();
      close(SocketLine());
      const uint8_t bytes[] = {'b', 'y', 'e'};
      LineWrite(1, bytes, 3);
      LineFlush(1);
      std::exit(LineCarrier(1) ? 3 : 0);
    };
    EXPECT_EXIT(writeToGoneCaller(), ::testing::ExitedWithCode(0), "")
        << (programSignals ? "signal set aside" : "signal held back");
  }
}

TEST_F(LineEndpointTest, OutputKeepsItsOrderAcrossManyBlocks) {
  int peer = SocketLine();
  std::string sent;
  for (int i = 0; i < 20000; ++i) sent += static_cast<char>(i * 7 + i / 256);
  std::string got;
  for (char c : sent) {
    LineWrite(1, reinterpret_cast<const uint8_t*>(&c), 1);
    got += Drain(peer);
  }
  LineFlush(1);
  got += Drain(peer);
  EXPECT_EQ(got, sent);
}

// Each write of the line, as the other end of a packet socket receives them.
std::vector<std::string> Packets(int fd) {
  std::vector<std::string> got;
  char chunk[8192];
  pollfd ready{fd, POLLIN, 0};
  while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
    ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    got.emplace_back(chunk, n);
  }
  return got;
}

void Send(std::string_view text) {
  LineWrite(1, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
}

// Register accesses are no wait: output collects through any number of them
// and goes out in one write when the program next waits, or in blocks of
// 4 KB when that much has collected.
TEST_F(LineEndpointTest, OutputCollectsUntilTheProgramWaitsOrFourKilobytesHaveCollected) {
  int peer = SocketLine(SOCK_SEQPACKET);
  for (char c : std::string("a screen")) {
    Send(std::string(1, c));
    for (int i = 0; i < 1000; ++i) LinePoll(1);
  }
  ClockTestAdvance(1000);
  for (int i = 0; i < 1000; ++i) LinePoll(1);
  EXPECT_TRUE(Packets(peer).empty());
  PcIdle();
  EXPECT_EQ(Packets(peer), std::vector<std::string>{"a screen"});

  std::string sent;
  for (int i = 0; i < 10000; ++i) sent += static_cast<char>('a' + i % 26);
  for (char c : sent) Send(std::string(1, c));
  PcIdle();
  const std::vector<std::string> writes = Packets(peer);
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_EQ(writes[0], sent.substr(0, 4096));
  EXPECT_EQ(writes[1], sent.substr(4096, 4096));
  EXPECT_EQ(writes[2], sent.substr(8192));
}

// Each way the program waits, or a look at the keyboard that finds no key
// (where a key wait begins), hands what was sent to the line before it
// blocks: the other end has it while the program still waits. Each end of
// the program sends it too, with what the exit handlers send.
struct FlushCase {
  const char* name;
  void (*send)();
  void (*then)();
  const char* received;
  bool ends;
};
void PrintTo(const FlushCase& c, std::ostream* os) { *os << c.name; }

void SendPrompt() { Send("Your choice? "); }
void SendPromptByFossil() {
  for (char c : std::string("Your choice? ")) {
    Registers regs;
    regs.ax = 0x0100 | static_cast<uint8_t>(c);
    regs.dx = 0;
    Intr(0x14, regs);
  }
}
void IdleWait() { PcIdle(); }
void IdleWaitAtMost() { PcIdleAtMost(60000); }
void Delay() { ClockDelay(60000); }
void DelayUntil() { ClockDelayUntilUs(ClockMonotonicUs() + 60000000); }
void DosTimeSlice() {
  Registers regs;
  Intr(0x28, regs);
}
void MultiplexTimeSlice() {
  Registers regs;
  regs.ax = 0x1680;
  Intr(0x2F, regs);
}
void KeyWait() { KeyboardReadKey(); }
void LookAtTheKeyboardThenHold() {
  KeyboardKeyPressed();
  for (;;) pause();
}
void FossilReceiveWait() {
  Registers regs;
  regs.ax = 0x0200;
  regs.dx = 0;
  Intr(0x14, regs);
}
void EndOfProgram() { PcHalt(0); }
void SendBye() { Send("bye"); }
void EndWithAnExitHandler() {
  PcSetExitProc(SendBye);
  PcHalt(0);
}
void EndWithAFatalError() {
  PcSetExitProc(SendBye);
  FatalIoError(100, "QUIZALMA.DAT");
}

class LineFlushes : public LineEndpointTest, public ::testing::WithParamInterface<FlushCase> {};

TEST_P(LineFlushes, BeforeTheProgramWaitsAndAtItsEnd) {
  const FlushCase& c = GetParam();
  int peer = SocketLine(SOCK_SEQPACKET);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PcIdleTestUseHostWait();
    ClockTestUseHost();
    try {
      c.send();
      c.then();
    } catch (const PcProgramEnded&) {
      _exit(0);
    }
    _exit(3);
  }
  close(fds[0]);
  fds[0] = -1;
  std::string got;
  pollfd ready{peer, POLLIN, 0};
  // A waiting program is still there once the bytes have come; an ending one
  // closes the line after them.
  while ((c.ends || got.size() < std::strlen(c.received)) && poll(&ready, 1, 5000) > 0) {
    char chunk[4096];
    ssize_t n = recv(peer, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    got.append(chunk, n);
  }
  int status = 0;
  if (c.ends) waitpid(child, &status, 0);
  const bool stillWaiting = !c.ends && waitpid(child, &status, WNOHANG) == 0;
  if (stillWaiting) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  EXPECT_EQ(got, c.received);
  EXPECT_EQ(stillWaiting, !c.ends);
  if (c.ends) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWaitAndEnd, LineFlushes,
    ::testing::Values(
        FlushCase{"IdleWait", SendPrompt, IdleWait, "Your choice? ", false},
        FlushCase{"IdleWaitAtMost", SendPrompt, IdleWaitAtMost, "Your choice? ", false},
        FlushCase{"Delay", SendPrompt, Delay, "Your choice? ", false},
        FlushCase{"DelayUntil", SendPrompt, DelayUntil, "Your choice? ", false},
        FlushCase{"DosTimeSlice", SendPrompt, DosTimeSlice, "Your choice? ", false},
        FlushCase{"MultiplexTimeSlice", SendPrompt, MultiplexTimeSlice, "Your choice? ", false},
        FlushCase{"KeyWait", SendPrompt, KeyWait, "Your choice? ", false},
        FlushCase{"LookAtTheKeyboard", SendPrompt, LookAtTheKeyboardThenHold, "Your choice? ", false},
        FlushCase{"FossilReceiveWait", SendPromptByFossil, FossilReceiveWait, "Your choice? ", false},
        FlushCase{"FossilThenIdleWait", SendPromptByFossil, IdleWait, "Your choice? ", false},
        FlushCase{"EndOfProgram", SendPrompt, EndOfProgram, "Your choice? ", true},
        FlushCase{"ExitHandler", SendPrompt, EndWithAnExitHandler, "Your choice? bye", true},
        FlushCase{"FatalError", SendPrompt, EndWithAFatalError, "Your choice? bye", true}),
    [](const ::testing::TestParamInfo<FlushCase>& info) { return std::string(info.param.name); });

TEST_F(LineEndpointTest, OutputGoesOutAtAnIdleWait) {
  int peer = SocketLine();
  const uint8_t byte = 'y';
  LineWrite(1, &byte, 1);
  PcIdle();
  EXPECT_EQ(DrainExactly(peer, 1), "y");
}

// Register accesses come by the million while the program sends; between two
// looks at the descriptor a few milliseconds pass.
TEST_F(LineEndpointTest, RegisterAccessesAskForInputOnlyAfterAFewMilliseconds) {
  int peer = SocketLine();
  LinePollNow(1);
  ASSERT_EQ(write(peer, "k", 1), 1);
  for (int i = 0; i < 1000; ++i) LinePoll(1);
  EXPECT_FALSE(LineHasInput(1));  // the fake clock has not moved
  ClockTestAdvance(10);
  for (int i = 0; i < 1000 && !LineHasInput(1); ++i) LinePoll(1);
  EXPECT_EQ(Receive(1, 5), "k");
}

TEST_F(LineEndpointTest, EndOfProgramSendsWhatIsQueued) {
  int peer = SocketLine();
  const uint8_t bye[] = {'b', 'y', 'e'};
  LineWrite(1, bye, 3);
  EXPECT_THROW(PcHalt(0), PcProgramEnded);
  EXPECT_EQ(Drain(peer), "bye");
}

TEST_F(LineEndpointTest, TheCarrierStaysUntilTheOtherEndHangsUp) {
  int peer = SocketLine();
  ASSERT_EQ(write(peer, "z", 1), 1);
  close(peer);
  fds[1] = -1;
  LinePollNow(1);
  EXPECT_TRUE(LineCarrier(1));  // the byte before the hang-up is read first
  EXPECT_EQ(Receive(1, 5), "z");
  LinePollNow(1);
  EXPECT_FALSE(LineCarrier(1));
}

// A paste larger than the line reads ahead, then the hang-up: the carrier
// drops whatever is still queued, and the queued bytes are not delivered.
TEST_F(LineEndpointTest, AHangUpBehindMoreInputThanTheQueueHoldsIsSeenAtOnce) {
  int peer = SocketLine();
  const std::string paste(20000, 'p');
  ASSERT_EQ(write(peer, paste.data(), paste.size()), static_cast<ssize_t>(paste.size()));
  close(peer);
  fds[1] = -1;
  LinePollNow(1);
  LinePollNow(1);
  EXPECT_FALSE(LineCarrier(1));
  EXPECT_FALSE(LineHasInput(1));
}

TEST_F(LineEndpointTest, WritingToALineWhoseCallerLeftDropsTheCarrier) {
  int peer = SocketLine();
  close(peer);
  fds[1] = -1;
  const uint8_t byte = 'x';
  LineWrite(1, &byte, 1);
  LineFlush(1);
  EXPECT_FALSE(LineCarrier(1));
}

TEST_F(LineEndpointTest, ATerminalLineIsRawForTheRunAndRestoredAtTheEnd) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  fds[0] = master;
  fds[1] = slave;
  termios before;
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  ASSERT_TRUE(before.c_lflag & ECHO);
  setenv("QUIZALMA_COM1", ("fd:" + std::to_string(slave)).c_str(), 1);
  LineOpen(1);

  termios during;
  ASSERT_EQ(tcgetattr(slave, &during), 0);
  EXPECT_FALSE(during.c_lflag & (ECHO | ICANON | ISIG));
  EXPECT_FALSE(during.c_iflag & (ICRNL | INLCR | IXON));
  EXPECT_FALSE(during.c_oflag & OPOST);
  ASSERT_EQ(write(master, "a\r", 2), 2);
  const uint8_t out[] = {'b', '\n'};
  LineWrite(1, out, 2);
  LineFlush(1);
  EXPECT_EQ(Drain(master), "b\n");  // no echo of "a\r", no CR added
  LinePollNow(1);
  EXPECT_EQ(Receive(1, 5), "a\r");

  EXPECT_THROW(PcHalt(0), PcProgramEnded);
  termios after;
  ASSERT_EQ(tcgetattr(slave, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

// A pseudo terminal stands in for /dev/ttyS0: it has no modem lines.
TEST_F(LineEndpointTest, ADevicePathIsOpenedRawAtTheDivisorsSpeedAndFormatAndKeepsDtrAtClose) {
  int master = -1, slave = -1;
  char path[128];
  ASSERT_EQ(openpty(&master, &slave, path, nullptr, nullptr), 0);
  fds[0] = master;
  fds[1] = slave;
  setenv("QUIZALMA_COM1", path, 1);
  LineOpen(1);
  EXPECT_TRUE(LineCarrier(1));
  EXPECT_TRUE(LineCts(1));
  LineSetSpeed(1, 115200 / 48);
  termios modes;
  ASSERT_EQ(tcgetattr(slave, &modes), 0);
  EXPECT_EQ(cfgetospeed(&modes), static_cast<speed_t>(B2400));
  EXPECT_FALSE(modes.c_cflag & HUPCL);
  EXPECT_FALSE(modes.c_lflag & (ECHO | ICANON | ISIG));
  EXPECT_FALSE(modes.c_oflag & OPOST);
  // A pseudo terminal keeps 8 data bits and no parity whatever is set; the
  // stop bits and the parity sense are kept.
  LineSetFormat(1, 7, 'O', 2);
  ASSERT_EQ(tcgetattr(slave, &modes), 0);
  EXPECT_TRUE(modes.c_cflag & CSTOPB);
  EXPECT_TRUE(modes.c_cflag & PARODD);
  LineSetFormat(1, 8, 'E', 1);
  ASSERT_EQ(tcgetattr(slave, &modes), 0);
  EXPECT_FALSE(modes.c_cflag & (CSTOPB | PARODD));

  ASSERT_EQ(write(master, "AT", 2), 2);
  LinePollNow(1);
  EXPECT_EQ(Receive(1, 5), "AT");
  const uint8_t ok[] = {'O', 'K', '\r'};
  LineWrite(1, ok, 3);
  LineFlush(1);
  EXPECT_EQ(Drain(master), "OK\r");
}

// Reading a device whose other side has gone fails (EIO): the call is over.
TEST_F(LineEndpointTest, ADeviceWhoseOtherSideHasGoneLosesTheCarrier) {
  int master = -1, slave = -1;
  char path[128];
  ASSERT_EQ(openpty(&master, &slave, path, nullptr, nullptr), 0);
  fds[0] = slave;
  setenv("QUIZALMA_COM1", path, 1);
  LineOpen(1);
  LinePollNow(1);
  ASSERT_TRUE(LineCarrier(1));
  close(master);
  LinePollNow(1);
  EXPECT_FALSE(LineCarrier(1));
}

TEST_F(LineEndpointTest, ALineThatCannotBeOpenedHasNoCarrierAndSaysWhy) {
  struct Case {
    std::string setting;
    std::string reason;
  };
  const std::string refused = "tcp:127.0.0.1:" + std::to_string(ClosedLoopbackPort());
  const std::string malformed = "not tcp:HOST:PORT";
  for (const Case& c : {Case{"/nonexistent/ttyS9", ""}, Case{"fd:987", ""}, Case{"fd:x1", ""},
                        Case{refused, "refused"}, Case{"tcp:", malformed},
                        Case{"tcp:127.0.0.1", malformed}, Case{"tcp:127.0.0.1:0", malformed},
                        Case{"tcp:127.0.0.1:65536", malformed}, Case{"tcp:127.0.0.1:80x", malformed},
                        Case{"tcp::80", malformed}, Case{"tcp:[::1:80", malformed}}) {
    SCOPED_TRACE(c.setting);
    PcTestReset();
    PcSerialMachineReset();
    setenv("QUIZALMA_COM1", c.setting.c_str(), 1);
    LineOpen(1);
    EXPECT_FALSE(LineCarrier(1));
    const std::string said(ScreenRowText(1));
    EXPECT_NE(said.find(c.setting), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
  }
}

// The board listens and the door connects back; the board has taken the
// client's telnet out already, so nothing is offered unless asked for.
TEST_F(LineEndpointTest, AConnectBackLineDialsTheBoardAndSpeaksTelnetOnlyWhenAsked) {
  for (const bool telnet : {false, true}) {
    SCOPED_TRACE(telnet ? "telnet on" : "telnet unset");
    PcTestReset();
    PcSerialMachineReset();
    int port = 0;
    const int listener = LoopbackListener(port);
    setenv("QUIZALMA_COM1", ("tcp:127.0.0.1:" + std::to_string(port)).c_str(), 1);
    if (telnet) setenv("QUIZALMA_TELNET", "on", 1);
    LineOpen(1);
    ASSERT_TRUE(LineCarrier(1));
    const int board = accept(listener, nullptr, nullptr);
    ASSERT_GE(board, 0);
    const uint8_t hello[] = {'h', 'i', 0xFF};
    LineWrite(1, hello, 3);
    LineFlush(1);
    const std::string got = DrainExactly(board, telnet ? 4 : 3);
    if (telnet) {
      EXPECT_EQ(got.substr(0, 1), "\xff");  // an offer goes first
      EXPECT_NE(Drain(board).find("hi\xff\xff"), std::string::npos);  // IAC doubled
    } else {
      EXPECT_EQ(got, "hi\xff");
    }
    ASSERT_EQ(write(board, "ok", 2), 2);
    LinePollNow(1);
    EXPECT_EQ(Receive(1, 10), "ok");
    close(board);
    LinePollNow(1);
    EXPECT_FALSE(LineCarrier(1));
    close(listener);
    unsetenv("QUIZALMA_TELNET");
  }
}

TEST_F(LineEndpointTest, TheInMemoryLineRecordsAndDeliversBytes) {
  LineMemoryAttach(3);
  LineMemoryInject(3, "in");
  EXPECT_EQ(Receive(3, 10), "in");
  const uint8_t out[] = {'o', 'u', 't'};
  LineWrite(3, out, 3);
  EXPECT_EQ(LineMemoryTakeSent(3), "out");
  EXPECT_EQ(LineMemoryTakeSent(3), "");
  LineMemoryInject(3, "late");
  LineMemoryHangUp(3);
  EXPECT_FALSE(LineCarrier(3));
  LineWrite(3, out, 3);
  EXPECT_EQ(LineMemoryTakeSent(3), "");
  EXPECT_EQ(Receive(3, 10), "late");
}

}  // namespace

namespace {

TEST_F(LineEndpointTest, TheLineADropFileNamesServesUnlessTheEnvironmentNamesOne) {
  int first[2], second[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, first), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, second), 0);
  LineSetDefault(1, "fd:" + std::to_string(first[0]));
  LineOpen(1);
  ASSERT_EQ(write(first[1], "d", 1), 1);
  LinePollNow(1);
  EXPECT_EQ(Receive(1, 5), "d");

  PcSerialMachineReset();
  EXPECT_EQ(LineDefault(1), "");  // forgotten with the lines
  LineSetDefault(1, "fd:" + std::to_string(first[0]));
  setenv("QUIZALMA_COM1", ("fd:" + std::to_string(second[0])).c_str(), 1);
  LineOpen(1);
  ASSERT_EQ(write(second[1], "e", 1), 1);
  LinePollNow(1);
  EXPECT_EQ(Receive(1, 5), "e");
  for (int fd : {first[0], first[1], second[0], second[1]}) close(fd);
}

}  // namespace
