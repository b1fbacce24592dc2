// The built door run as the board runs it: a child process in its own
// directory, the caller on standard input/output or the sysop on a terminal.
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/caller_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/door_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/tcp_pair.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(DoorBinary, WithoutAParameterShowsTheUsageAndEndsWithZero) {
  ScratchDir dir;
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {});
  EXPECT_EQ(door.Wait(), 0);
  EXPECT_TRUE(Contains(door.Errors(), "ERROR: No Configuration File Specified On Command Line !! \n"))
      << door.Errors();
  EXPECT_TRUE(Contains(door.Errors(), "Example: Quizalma Quizalma.cfg\n")) << door.Errors();
  EXPECT_TRUE(Contains(door.Errors(), "Example: Quizalma Quizalma.cfg\nusage: quizalma QUIZALMA.CFG [switches]"))
      << door.Errors();
  EXPECT_EQ(door.Output(), "");
}

TEST(DoorBinary, AMissingConfigurationFileIsReportedAndEndsWithZero) {
  ScratchDir dir;
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"X.CFG"});
  EXPECT_EQ(door.Wait(), 0);
  EXPECT_TRUE(Contains(door.Errors(), "ERROR: Configuration File, X.CFG Does Not Exist !! \n")) << door.Errors();
  EXPECT_TRUE(Contains(door.Errors(), "Does Not Exist !! \nlooked for " + dir.Path().string() + "/X.CFG (any case)\n"))
      << door.Errors();
}

TEST(DoorBinary, ANonNumericFirstLineEndsWithTheInvalidNumberError) {
  ScratchDir dir;
  // Every other line is filled in and a drop file is supplied, so the word in place of the first
  // number is what ends the run.
  WriteFile("QUIZALMA.CFG", CrLfLines({"abc", "2", "A", "B", "SYSOPFIRST Sam", "SYSOPLAST Sysop", "BBS",
                                       "BBSTYPE DOORSYS"}));
  WriteFile("DOOR.SYS", DoorSysFile({}));
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"}, {"QUIZALMA_COM1=stdio"});
  // The exit code is the runtime error number itself, unlike the configuration errors around this
  // test, which end with 0.
  EXPECT_EQ(door.Wait(), 106) << door.Errors();
  EXPECT_TRUE(Contains(door.Errors(), "106")) << door.Errors();
}

TEST(DoorBinary, AnUnknownBoardTypeIsAnInvalidParameterAndEndsWithZero) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE OPUS"}));
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"});
  EXPECT_EQ(door.Wait(), 0);
  EXPECT_TRUE(Contains(door.Errors(), "ERROR: Invalid parameter\n")) << door.Errors();
  EXPECT_EQ(door.Output(), "");
}

TEST(DoorBinary, CallerOnStandardIoGetsAnsiAndHangingUpEndsTheDoor) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  // Written in lower case here and in capitals in other tests: the door has to find both on a file
  // system that tells them apart.
  WriteFile("door.sys", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"}, {"QUIZALMA_COM1=stdio"});
  ASSERT_TRUE(door.ReadUntil("Quit to BBS")) << door.Output() << door.Errors();
  CallerScreen caller;
  // The raw bytes are replayed on a model of the caller's screen, so the menu has to land on one
  // of the 24 visible rows and not just occur in the stream.
  caller.Feed(door.Output());
  bool menuOnScreen = false;
  for (int row = 1; row <= 24; ++row) menuOnScreen = menuOnScreen || Contains(caller.Row(row), "Quit to BBS");
  EXPECT_TRUE(menuOnScreen);
  EXPECT_TRUE(Contains(door.Output(), "\x1b[2J"));
  // End of file on standard input is how a hang-up looks to the door; it must end by itself, still
  // with 0.
  door.CloseInput();
  EXPECT_EQ(door.Wait(), 0);
  EXPECT_TRUE(Contains(door.Errors(), "Carrier Dropped, returning to BBS.\n")) << door.Errors();
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
}

// Some boards run the door with all three standard descriptors on the one
// pseudo terminal of the caller: the door's local messages stay off it.
TEST(DoorBinary, LocalMessagesStayOffACallerTerminalThatIsAlsoStandardError) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  WriteFile("DOOR.SYS", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
  ChildProcess door;
  // The shell takes the argument after the script as $0, here the door's path. 2>&1 puts standard
  // error on the same terminal, and exec replaces the shell, so Wait sees the door's own exit
  // code.
  door.Start("/bin/sh", {"-c", "exec \"$0\" QUIZALMA.CFG 2>&1", QuizBinary("quizalma")},
             {"QUIZALMA_COM1=stdio"}, true);
  ASSERT_TRUE(door.ReadUntil("Quit to BBS")) << door.Output();
  // With both streams joined, a local message could only turn up in the output, so its absence
  // there is the whole proof.
  EXPECT_FALSE(Contains(door.Output(), "Opening")) << door.Output();
  EXPECT_FALSE(Contains(door.Output(), "Detected")) << door.Output();
  door.Write("5");
  EXPECT_EQ(door.Wait(), 0);
}

// A board that runs its doors on a pseudo terminal: the caller hanging up
// arrives as SIGHUP. It is a carrier loss like the end of a pipe: the message
// in the log, the lock file removed, exit code 0 for the board.
TEST(DoorBinary, AHangUpOfThePseudoTerminalIsACarrierLoss) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  WriteFile("DOOR.SYS", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"}, {"QUIZALMA_COM1=stdio"}, true);
  ASSERT_TRUE(door.ReadUntil("Quit to BBS")) << door.Output() << door.Errors();
  WriteFile("QUIZALMA", "");
  door.HangUp();
  EXPECT_EQ(door.Wait(), 0) << door.Errors();
  EXPECT_TRUE(Contains(door.Errors(), "Carrier Dropped, returning to BBS.\n")) << door.Errors();
  EXPECT_FALSE(HostFileExists("QUIZALMA"));
}

// A telnet server's wrapper names the door's own terminal as its line by
// its device path (or as the controlling terminal): the caller's terminal
// gets the game's bytes only, never the sysop's view or the local messages.
TEST(DoorBinary, ALineNamedByTheDoorsOwnTerminalsPathGetsNoLocalScreen) {
  for (const char* line : {"$(tty)", "/dev/tty"}) {
    SCOPED_TRACE(line);
    ScratchDir dir;
    WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
    WriteFile("DOOR.SYS", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
    ChildProcess door;
    const std::string command = std::string("QUIZALMA_COM1=") + line + " exec \"$0\" QUIZALMA.CFG 2>&1";
    door.Start("/bin/sh", {"-c", command, QuizBinary("quizalma")}, {}, true);
    ASSERT_TRUE(door.ReadUntil("Quit to BBS")) << door.Output();
    door.Write("5");
    EXPECT_EQ(door.Wait(), 0);
    EXPECT_FALSE(Contains(door.Output(), "\x1b[?1049h")) << door.Output();
    EXPECT_FALSE(Contains(door.Output(), "Opening")) << door.Output();
    EXPECT_FALSE(Contains(door.Output(), "Time Left")) << door.Output();
    EXPECT_TRUE(Contains(door.Output(), "Test Point BBS...")) << door.Output();
  }
}

// DOOR32.SYS with the handle -1 (ENiGMA, Mystic): the caller is on standard
// input/output, a pseudo terminal, and QUIZALMA_COM1 is not set. The local
// screen (its status line above all) never reaches the caller; the local
// messages go to standard error.
TEST(DoorBinary, ADoor32StandardIoCallerGetsNoLocalScreen) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOOR32"}));
  // The second line is the handle, -1, and the ninth gives the caller 45 minutes, enough for the
  // session not to run out of time.
  WriteFile("door32.sys", "2\r\n-1\r\n115200\r\nBoard\r\n1\r\nMary Smith\r\nMary Smith\r\n10\r\n"
                          "45\r\n1\r\n1\r\n");
  ChildProcess door;
  // The environment list is empty on purpose: the drop file alone must lead the door to standard
  // input and output. The last argument asks for a pseudo terminal.
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"}, {}, true);
  ASSERT_TRUE(door.ReadUntil("Quit to BBS")) << door.Output();
  door.Write("5");
  EXPECT_EQ(door.Wait(), 0);
  // Checked after the door has ended, so the output covers the whole session and not just the part
  // up to the menu.
  EXPECT_FALSE(Contains(door.Output(), "Time Left")) << door.Output();
  EXPECT_FALSE(Contains(door.Output(), "Opening")) << door.Output();
  EXPECT_TRUE(Contains(door.Errors(), "Checking for RIP")) << door.Errors();
}

// A board that listens for its door to connect back (ENiGMA's socket doors)
// gives the port on the command line; DOOR32.SYS names no handle.
const char* const kConnectBackDoor32 = "2\r\n-1\r\n115200\r\nBoard\r\n1\r\nMary Smith\r\nmary\r\n10\r\n45\r\n1\r\n1\r\n";

TEST(DoorBinary, ADoorThatConnectsBackPlaysOnThatConnection) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOOR32"}));
  WriteFile("door32.sys", kConnectBackDoor32);
  int port = 0;
  const int listener = LoopbackListener(port);
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"}, {"QUIZALMA_COM1=tcp:127.0.0.1:" + std::to_string(port)});
  const int board = AcceptWithin(listener, 20000);
  close(listener);
  ASSERT_GE(board, 0) << door.Errors();
  const timeval patience{20, 0};  // a door that hangs fails the test instead of stopping it
  setsockopt(board, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  std::string seen;
  char chunk[4096];
  while (!Contains(seen, "Quit to BBS")) {
    const ssize_t n = read(board, chunk, sizeof chunk);
    ASSERT_GT(n, 0) << seen;
    seen.append(chunk, n);
  }
  EXPECT_FALSE(Contains(seen, "\xff\xfb")) << "no telnet offer on a line the board has decoded";
  ASSERT_EQ(write(board, "5", 1), 1);
  EXPECT_EQ(door.Wait(), 0) << door.Errors();
  close(board);
}

TEST(DoorBinary, ARefusedConnectBackEndsTheDoorAtOnceWithItsReason) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOOR32"}));
  WriteFile("door32.sys", kConnectBackDoor32);
  const std::string line = "tcp:127.0.0.1:" + std::to_string(ClosedLoopbackPort());
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"}, {"QUIZALMA_COM1=" + line});
  EXPECT_EQ(door.Wait(), 0);
  EXPECT_TRUE(Contains(door.Errors(), "COM1: cannot open " + line + " (Connection refused); no carrier.\n"))
      << door.Errors();
  EXPECT_TRUE(Contains(door.Errors(), "Carrier Dropped, returning to BBS.\n")) << door.Errors();
}

TEST(DoorBinary, ALocalLogonWithoutALocalKeyboardEndsWithItsReason) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE LOCAL"}));
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"});
  EXPECT_EQ(door.Wait(), 0);
  EXPECT_TRUE(Contains(door.Errors(), "ERROR: A local logon needs the local keyboard\n")) << door.Errors();
  EXPECT_TRUE(Contains(door.Errors(), "keyboard\nBBSTYPE LOCAL or /L with no terminal on standard input"))
      << door.Errors();
}

TEST(DoorBinary, LocalLogonAsksTheSysopOnTheTerminal) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  ChildProcess door;
  // /L asks for the local logon although the configuration names a drop file type; no drop file is
  // written, so the name can only come from the prompt.
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG", "/L"}, {}, true);
  // The sysop's terminal as the door's terminal view draws it.
  auto terminalShows = [](std::string text) {
    // Each call replays all output so far on a new screen, because text placed by cursor movements
    // need not be contiguous in the stream. The text is captured by value, since the predicate
    // outlives the call that made it.
    return [text](const std::string& out) {
      CallerScreen terminal(25, 80);
      terminal.FeedRaw(out);
      return terminal.Shows(text);
    };
  };
  // B3h is the vertical box line of code page 437, so the title is matched together with its
  // frame.
  ASSERT_TRUE(door.ReadUntil(terminalShows("\xB3          Local Logon          \xB3"))) << door.Output();
  ASSERT_TRUE(door.ReadUntil(terminalShows("Please enter your name below (or leave blank for Sam Sysop):")));
  // Sent only once the prompt is on screen; the return ends the name, and an empty line would
  // choose the sysop instead.
  door.Write("mary smith\r");
  ASSERT_TRUE(door.ReadUntil(terminalShows("Quit to BBS"))) << door.Output();
  door.Write("5");
  EXPECT_EQ(door.Wait(), 0);
}

}  // namespace
