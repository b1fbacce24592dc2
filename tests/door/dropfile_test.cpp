/*
 * Checks how the files a bulletin board leaves for the door become session values such as names,
 * port, rate, graphics mode, minutes and node. Some tests call DropFileRead on a string and look
 * at the returned fields; others write or copy a real file, set DoorSession.BbsType and call
 * ReadDropFile, which also finds the file, applies the common rules and reports errors on the
 * local screen. The session is global, so a test that loops over cases calls SetUp again for each
 * one and sets its own session values after that. The last tests type at the local logon, which
 * takes the place of a file.
 */
#include "door/dropfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "door/door_reset.h"
#include "common/text.h"
#include "door/config.h"
#include "door/dropfile_fields.h"
#include "door/session.h"
#include "pc/keyboard.h"
#include "pc/line_endpoint.h"
#include "pc/program.h"
#include "pc/text_screen.h"
#include "serial/serial.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/program_end.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Built from the source directory because the tests run in a scratch directory, where a relative
// path would not lead to the fixtures.
const fs::path kFixtures = fs::path(QUIZ_SOURCE_DIR) / "tests/door/fixtures";

// Rung through ScreenBellHook, a plain function pointer, so the count has to live outside the test
// class. SetUp clears it.
int bells = 0;
void CountBell() { ++bells; }

// The state the control file leaves: defaults, no drop-file values yet.
class DropFile : public ::testing::Test {
 protected:
  // Also called by hand between the cases of a loop. It resets the machine, the serial side and
  // the session, but it does not empty the scratch directory, so tests whose file names could
  // clash remove the files themselves.
  void SetUp() override {
    PcTestReset();
    SerialInitialise();
    DoorReset();
    DoorSession.BbsType = BbsType::Local;
    // The cap on minutes. A test that needs another cap must set it after this call.
    DoorSession.MaxMinutes = 999;
    // A rate that no case expects, so a reader that forgot to set the rate would show up.
    DoorSession.BaudRate = 12345;
    bells = 0;
    ScreenBellHook = CountBell;
  }
  // Takes the hook away again so that later tests in the same program do not ring into this
  // counter.
  void TearDown() override { ScreenBellHook = nullptr; }

  // Copies a fixture (board/FILE) into the current directory under its own name.
  static void UseFixture(const std::string& fixture) {
    fs::path source = kFixtures / fixture;
    // The file keeps the upper and lower case of its fixture name, which lets the tests cover the
    // search in any case. Overwriting allows one test to use several fixtures of the same name.
    fs::copy_file(source, source.filename(), fs::copy_options::overwrite_existing);
  }

  // Sets the type and goes through the whole path: find the file, read it and apply the rules to
  // the session.
  static void ReadAs(BbsType type, bool dorinfoGraphicsShift = false) {
    DoorSession.BbsType = type;
    ReadDropFile(dorinfoGraphicsShift);
  }

  ScratchDir scratch_;
};

// What a reader makes of the contents alone: no file, no session.
DropFileFields Fields(BbsType type, const std::string& contents, bool dorinfoGraphicsShift = false) {
  // Skips those later rules, so results here are not capped by MaxMinutes and need no file on
  // disk.
  return DropFileRead(type, contents, {0, dorinfoGraphicsShift});
}

std::string Lf(const std::vector<std::string>& lines) {
  std::string text;
  // Every line gets a line feed, the last one too, and there is no carriage return. CrLfLines is
  // used where the CR LF form matters.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// What a board's file must give.
struct BoardCase {
  // The path below the fixtures directory; its last part is the name the file gets in the scratch
  // directory.
  const char* fixture;
  BbsType type;
  // The only input besides the fixture and its type: the cap set before the read. The members
  // after it are expected results.
  uint16_t maxMinutes;
  const char* first;
  const char* last;
  uint8_t port;
  bool local;
  uint32_t baud;
  // The number behind the GraphicsMode value, kept as a plain number to keep the rows short.
  uint8_t graphics;
  int16_t minutes;
  uint8_t node;
  uint32_t lockedBaud;
};

TEST_F(DropFile, ReadsEachFormatAsCurrentBoardsWriteIt) {
  const BoardCase cases[] = {
      // DORINFO1.DEF: 12 lines LF-only, 13 lines CR LF with "57600" for the
      // rate, the 16-line form, and a local logon with the alias on line 7.
      {"synchronet/DORINFO1.DEF", BbsType::Rbbs, 999, "JOHN", "Q PUBLIC", 1, false, 38400, 2, 45, 1, 0},
      {"synchronet/DORINFO1.DEF", BbsType::QuickBbs, 999, "JOHN", "Q PUBLIC", 1, false, 38400, 3, 45, 1, 0},
      {"enigma/DORINFO1.DEF", BbsType::Rbbs, 60, "JDOE", "JDOE", 1, false, 57600, 3, 60, 1, 0},
      {"wwiv/dorinfo1.def", BbsType::Rbbs, 999, "JOHN DOE", "", 0, true, 0, 2, 59, 1, 0},
      {"magicka/dorinfo1.def", BbsType::Rbbs, 999, "JOHN", "DOE", 1, false, 38400, 2, 75, 1, 0},
      // The socket number for the port, as Maximus NG writes it: the caller is
      // on standard input/output, COM1.
      {"maxng/Dorinfo1.Def", BbsType::Rbbs, 999, "JOHN", "DOE", 1, false, 38400, 2, 30, 1, 0},
      {"icy/DORINFO1.DEF", BbsType::Rbbs, 999, "JOHN", "DOE", 1, false, 57600, 2, 90, 1, 0},
      // CHAIN.TXT with mixed line ends and seconds as "    3540.00".
      {"wwiv/chain.txt", BbsType::Wwiv, 999, "JOHN", "QPUBLIC", 1, false, 38400, 3, 59, 1, 0},
      {"synchronet/CHAIN.TXT", BbsType::Wwiv, 999, "JOHN", "QPUBLIC", 1, false, 38400, 3, 45, 1, 0},
      {"phoenix/INFO.BBS", BbsType::Phoenix, 999, "JOHN", "DOE", 2, false, 2400, 3, 30, 1, 0},
      // CALLINFO.BBS: "COM1", and the bare port number of a mixed-ends file.
      {"synchronet/CALLINFO.BBS", BbsType::Callinfo, 999, "JOHN", "QPUBLIC", 1, false, 38400, 3, 45,
       1, 0},
      {"wwiv/callinfo.bbs", BbsType::Callinfo, 999, "JOHN", "DOE", 1, false, 38400, 3, 59, 1, 0},
      // DOOR.SYS: 52 lines with "COM1:", "COM1" without the colon, 31 lines
      // with "N" for the rate, 51 lines without the rate line, the fixed 256
      // minutes held to MAXTIME.
      {"synchronet/DOOR.SYS", BbsType::DoorSys, 999, "JOHN", "QPUBLIC", 1, false, 38400, 3, 45, 1, 0},
      {"wwiv/door.sys", BbsType::DoorSys, 999, "JOHN", "DOE", 1, false, 38400, 3, 59, 1, 0},
      {"maxng/Door.Sys", BbsType::DoorSys, 999, "JOHN", "DOE", 0, true, 38400, 1, 30, 1, 0},
      {"icy/DOOR.SYS", BbsType::DoorSys, 999, "JOHN", "DOE", 1, false, 57600, 3, 90, 1, 0},
      {"mystic/DOOR.SYS", BbsType::DoorSys, 50, "JOHN", "DOE", 1, false, 38400, 3, 20, 1, 0},
      {"enigma/DOOR.SYS", BbsType::DoorSys, 60, "JOHN", "DOE", 1, false, 57600, 3, 60, 1, 0},
      {"synchronet/SFDOORS.DAT", BbsType::Spitfire, 999, "JOHN", "QPUBLIC", 1, false, 38400, 3, 45, 1,
       0},
      // 38 lines, with bytes above 7Fh in two of its flag lines.
      {"icy/SFDOORS.DAT", BbsType::Spitfire, 999, "JOHN", "DOE", 1, false, 57600, 3, 90, 1, 0},
      {"icy/JUMPER.DAT", BbsType::TwoAm, 60, "JOHN", "DOE", 1, false, 57600, 3, 60, 1, 0},
      // TRIBBS.SYS of 19 lines, and of 18 lines without the birth date and
      // with the node counted from 0.
      {"synchronet/TRIBBS.SYS", BbsType::TriBbs, 999, "JOHN", "QPUBLIC", 1, false, 38400, 3, 45, 2,
       38400},
      {"icy/TRIBBS.SYS", BbsType::TriBbs, 999, "JOHN", "DOE", 1, false, 57600, 3, 90, 3, 57600},
      // PCBOARD.SYS: the new layout with "Telne" for the connection, and with
      // NUL padding; the old layout with its time as three binary reals.
      {"synchronet/PCBOARD.SYS", BbsType::Pcboard15, 999, "JOHN", "Q PUBLIC", 1, false, 38400, 3, 45, 1,
       0},
      {"synchronet/PCBOARD.SYS", BbsType::Pcboard14, 999, "JOHN", "Q PUBLIC", 1, false, 38400, 3, 45, 1,
       0},
      {"wwiv/pcboard.sys", BbsType::Pcboard14, 60, "JOHN", "DOE", 1, false, 38400, 3, 60, 1, 0},
      {"pcboard12/PCBOARD.SYS", BbsType::Pcboard12, 999, "JOHN", "QPUBLIC", 0, false, 2400, 3, 45, 1, 0},
  };
  for (const BoardCase& c : cases) {
    // Names the fixture and the type in a failure message, since the same fixture may appear under
    // two types.
    SCOPED_TRACE(std::string(c.fixture) + " as type " + std::to_string(static_cast<int>(c.type)));
    SetUp();
    // Several boards use the same file name in different case, such as DORINFO1.DEF and
    // dorinfo1.def. A file left from the case before could be found in place of the new one.
    for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
    UseFixture(c.fixture);
    // Set after SetUp, which puts the cap back to 999.
    DoorSession.MaxMinutes = c.maxMinutes;
    ReadAs(c.type);
    EXPECT_EQ(DoorSession.UserFirstName, c.first);
    EXPECT_EQ(DoorSession.UserLastName, c.last);
    EXPECT_EQ(DoorSession.ComPort, c.port);
    EXPECT_EQ(DoorSession.LocalMode, c.local);
    EXPECT_EQ(DoorSession.BaudRate, c.baud);
    EXPECT_EQ(DoorSession.GraphicsMode, GraphicsMode{c.graphics});
    EXPECT_EQ(DoorSession.MinutesAllowed, c.minutes);
    EXPECT_EQ(DoorSession.NodeNumber, c.node);
    EXPECT_EQ(DoorSession.LockedBaud, c.lockedBaud);
  }
}

// This format also names the board and its sysop. Unlike the caller's name, these keep their upper
// and lower case.
TEST_F(DropFile, TakesBbsAndSysopNamesFromChainTxt) {
  UseFixture("wwiv/chain.txt");
  ReadAs(BbsType::Wwiv);
  EXPECT_EQ(DoorSession.BbsName, "WWIV Quiz BBS");
  EXPECT_EQ(DoorSession.SysopFirstName, "Sam");
  EXPECT_EQ(DoorSession.SysopLastName, "Sysop");
}

TEST_F(DropFile, KeepsThePortOfTheControlFileForThePcboard12Layout) {
  UseFixture("pcboard12/PCBOARD.SYS");
  // This layout holds no port, so the value already in the session has to survive the read, and a
  // port other than 0 keeps the call remote.
  DoorSession.ComPort = 2;
  ReadAs(BbsType::Pcboard12);
  EXPECT_EQ(DoorSession.ComPort, 2);
  EXPECT_FALSE(DoorSession.LocalMode);
}

// A 13-line DORINFO file for node 3 with the given rate line.
std::string Dorinfo(const std::string& port, const std::string& rate, const std::string& graphics,
                    const std::string& first = "JOHN") {
  return Lf({"BBS", "SAM", "SYSOP", port, rate, "0", first, "DOE", "TOWN", graphics, "50", "30",
             "-1"});
}

TEST_F(DropFile, ReadsTheDorinfoRateLineAndPort) {
  struct Case {
    std::string port, rate;
    uint32_t baud;
    uint8_t comPort;
    bool local;
  };
  // Either a rate of zero or port 0 makes the call local. The word LOCAL reads as rate 0 while the
  // port stays 1; COM0 makes the call local although its rate is 38400. Text after the number,
  // such as BAUD-R, is ignored, and so are blanks in front.
  const Case cases[] = {
      {"COM1", "19200 BAUD,N,8,1", 19200, 1, false},
      {"COM2", " 38400 BAUD-R,N,8,1", 38400, 2, false},
      {"COM1", "0 BAUD,N,8,1", 0, 1, true},
      {"COM1", "LOCAL BAUD", 0, 1, true},
      {"COM1", "LOCAL", 0, 1, true},
      {"COM1", "57600", 57600, 1, false},
      {"COM0", "38400 BAUD,N,8,1", 38400, 0, true},
      {"", "", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port + " / " + c.rate);
    SetUp();
    // The node number is part of the file name, so it must be set before the read for Dorinfo3.Def
    // to be found.
    DoorSession.NodeNumber = 3;
    WriteFile("Dorinfo3.Def", Dorinfo(c.port, c.rate, "1"));
    ReadAs(BbsType::Rbbs);
    EXPECT_EQ(DoorSession.BaudRate, c.baud);
    EXPECT_EQ(DoorSession.ComPort, c.comPort);
    EXPECT_EQ(DoorSession.LocalMode, c.local);
  }
}

TEST_F(DropFile, ShiftsTheDorinfoGraphicsWithColor1AndForQuick) {
  struct Case {
    std::string value;
    BbsType type;
    bool shift;
    uint8_t graphics;
  };
  // The mode is the number in the file plus one, and one more with the shift or for QuickBbs: 1
  // gives 2, or 3 when shifted. Blanks around the number do not matter, and a word such as ANSI
  // counts as 0 and gives 1.
  const Case cases[] = {
      {"0", BbsType::Rbbs, false, 1}, {"1", BbsType::Rbbs, false, 2}, {"1", BbsType::Rbbs, true, 3},
      {"1", BbsType::QuickBbs, false, 3}, {" 2  ", BbsType::Rbbs, false, 3}, {"ANSI", BbsType::Rbbs, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Fields(c.type, Dorinfo("COM1", "38400 BAUD,N,8,1", c.value), c.shift).graphicsMode,
              GraphicsMode{c.graphics});
  }
}

// A 52-line DOOR.SYS with the given port, name and graphics lines.
std::string DoorSys(const std::string& port, const std::string& name, const std::string& graphics) {
  std::vector<std::string> lines(52, "");
  lines[0] = port;
  lines[1] = "38400";
  lines[4] = "38400";
  for (int i = 5; i < 9; ++i) lines[i] = "Y";
  lines[9] = name;
  // Other tests find this line by searching for 30 between two line feeds and replace it, so no
  // earlier line may hold the same value.
  lines[18] = "30";
  lines[19] = graphics;
  return Lf(lines);
}

TEST_F(DropFile, ReadsTheDoorSysPortNameAndGraphicsLines) {
  struct Case {
    std::string port, name, graphics;
    uint8_t comPort;
    bool local;
    std::string first, last;
    uint8_t mode;
  };
  // The first word is the first name, and the rest becomes the last name with its blanks removed,
  // as in QPUBLIC. A single word leaves the last name empty. GR counts only in capitals: gr gives
  // mode 1, just as NG and 7E do, and RIP gives 5. The colon after the port may be left out.
  const Case cases[] = {
      {"COM0:", "John Doe", "GR", 0, true, "JOHN", "DOE", 3},
      {"COM2:", "john q public", "GR", 2, false, "JOHN", "QPUBLIC", 3},
      {"COM1", "Madonna", "gr", 1, false, "MADONNA", "", 1},
      {"COM3:", "A B", "RIP", 3, false, "A", "B", 5},
      {"COM1:", "A B", "NG", 1, false, "A", "B", 1},
      {"COM1:", "A B", "7E", 1, false, "A", "B", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port + " " + c.name + " " + c.graphics);
    const DropFileFields f = Fields(BbsType::DoorSys, DoorSys(c.port, c.name, c.graphics));
    EXPECT_EQ(f.comPort, c.comPort);
    EXPECT_EQ(f.localMode, c.local);
    EXPECT_EQ(f.userFirstName, c.first);
    EXPECT_EQ(f.userLastName, c.last);
    EXPECT_EQ(f.graphicsMode, GraphicsMode{c.mode});
  }
}

TEST_F(DropFile, ReadsChainTxtSecondsAsWholeMinutes) {
  // Seconds are divided by 60 and rounded down: 3615 gives 60, 3599 gives 59 and 59.99 gives 0. An
  // empty line counts as no time.
  for (const auto& [seconds, minutes] : std::vector<std::pair<std::string, int>>{
           {"  3615.00", 60}, {"3599", 59}, {"59.99", 0}, {"", 0}}) {
    SCOPED_TRACE(seconds);
    std::vector<std::string> lines(23, "1");
    lines[1] = "JOHN DOE";
    lines[15] = seconds;
    EXPECT_EQ(Fields(BbsType::Wwiv, Lf(lines)).minutesAllowed, minutes);
  }
}

TEST_F(DropFile, ChoosesTheJumperGraphicsFromLines15And16) {
  struct Case {
    std::string ibm, ansi;
    uint8_t mode;
  };
  // TRUE on the second of the two lines gives 3 whatever the first says. Mode 2 needs TRUE on the
  // first and the word FALSE on the second; with the second line empty the result is 1.
  for (const Case& c : {Case{"TRUE", "TRUE", 3}, Case{"FALSE", "TRUE", 3},
                        Case{"TRUE", "FALSE", 2}, Case{"FALSE", "FALSE", 1},
                        Case{"TRUE", "", 1}}) {
    SCOPED_TRACE(c.ibm + "/" + c.ansi);
    std::vector<std::string> lines(17, "");
    lines[4] = "JOHN";
    lines[8] = "1";
    lines[9] = "2400";
    lines[14] = c.ibm;
    lines[15] = c.ansi;
    EXPECT_EQ(Fields(BbsType::TwoAm, Lf(lines)).graphicsMode, GraphicsMode{c.mode});
  }
}

// A blank 128-byte PCBOARD.SYS record and its writer.
struct PcbRecord {
  // Starts as blanks, so a field a test does not set reads as blank rather than as NUL.
  std::string bytes = std::string(128, ' ');
  // Replaces as many bytes as the data holds, so the record stays 128 bytes long as long as the
  // data ends within it. It neither pads nor cuts to the field's width.
  void Put(size_t offset, const std::string& data) { bytes.replace(offset, data.size(), data); }
  // Stores the low byte first, as the record expects: 30 becomes 1Eh followed by 00h.
  void PutWord(size_t offset, int value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
  }
};

// Old layout: the speed code at 10, the name at 14, graphics at 57 and
// three times in seconds (Microsoft Binary Format singles) at 72, 76, 80.
TEST_F(DropFile, ComputesPcboard12MinutesFromItsThreeTimes) {
  // Each value holds NUL bytes, so its length of 4 has to be given.
  const std::string zero("\x00\x00\x00\x00", 4);
  const std::string s300("\x00\x00\x16\x89", 4), s600("\x00\x00\x16\x8A", 4),
      s900("\x00\x00\x61\x8A", 4), s630("\x00\x80\x1D\x8A", 4), s36000("\x00\xA0\x0C\x90", 4);
  struct Case {
    std::string a, b, c;
    int16_t minutes;
  };
  // The time is the first value plus the second minus the third: 600 + 900 - 300 is 1200 seconds,
  // or 20 minutes. The result is rounded to the nearest minute and held between 0 and 255, so
  // 36000 seconds, which is 600 minutes, gives 255, and 300 - 600 gives 0. Rounding here differs
  // from CHAIN.TXT, where seconds round down.
  const Case cases[] = {
      {s600, s900, s300, 20},   // 1200 s
      {zero, s630, zero, 11},   // 10.5 minutes round up
      {zero, s36000, zero, 255},
      {zero, s300, s600, 0},    // already over time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    PcbRecord record;
    record.Put(10, "96");
    record.Put(14, "JOHN DOE");
    record.Put(72, c.a);
    record.Put(76, c.b);
    record.Put(80, c.c);
    EXPECT_EQ(Fields(BbsType::Pcboard12, record.bytes).minutesAllowed, c.minutes);
  }
}

TEST_F(DropFile, ReadsThePcboard12SpeedCodeAndGraphics) {
  struct Case {
    std::string speed, graphics;
    uint32_t baud;
    bool local;
    uint8_t mode;
  };
  // The code is the first two characters of the rate, so 19 stands for 19200 and a blank with 3
  // for 300. Lo marks a local call, which still reports 300.
  const Case cases[] = {
      {"12", "-1", 1200, false, 3}, {"24", " 0", 2400, false, 1}, {"48", "-1", 4800, false, 3},
      {"96", "-1", 9600, false, 3}, {"19", "-1", 19200, false, 3}, {" 3", "-1", 300, false, 3},
      {"Lo", "-1", 300, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    PcbRecord record;
    record.Put(10, c.speed);
    // The NUL between the two words must split the name just as a blank does.
    record.Put(14, std::string("JOHN\0DOE", 8));
    // The field is two characters wide and begins here, which puts its digit at 57. The value -1
    // gives mode 3 and 0 gives mode 1.
    record.Put(56, c.graphics);
    const DropFileFields f = Fields(BbsType::Pcboard12, record.bytes);
    EXPECT_EQ(f.baudRate, c.baud);
    EXPECT_EQ(f.localMode, c.local);
    EXPECT_EQ(f.graphicsMode, GraphicsMode{c.mode});
    EXPECT_EQ(f.userFirstName, "JOHN");
    EXPECT_EQ(f.userLastName, "DOE");
  }
}

// New layout: graphics at 11, port speed at 13, connection at 18, first name
// at 25, full name at 84, minutes at 109, port at 125, flags at 127.
TEST_F(DropFile, ReadsThePcboardNewLayoutPortConnectionAndRipFlag) {
  struct Case {
    const char* what;
    std::string port, connect;
    uint8_t flags;
    BbsType type;
    uint8_t comPort;
    bool local;
    uint8_t mode;
  };
  // The port may be the digit 1 or a byte with the value 1. Port 0, a blank port or a connection
  // of Local each make the call local with port 0. The flag value 2 selects mode 5, but only for
  // Pcboard15; the older type ignores it and keeps 3.
  const Case cases[] = {
      {"digit", "1", "38400", 0, BbsType::Pcboard14, 1, false, 3},
      {"binary port", std::string(1, '\x01'), "Telne", 0, BbsType::Pcboard14, 1, false, 3},
      {"port 0", "0", "38400", 0, BbsType::Pcboard14, 0, true, 3},
      {"blank port", " ", "38400", 0, BbsType::Pcboard14, 0, true, 3},
      {"local connection", "1", "Local", 0, BbsType::Pcboard14, 0, true, 3},
      {"RIP flag", "2", "38400", 2, BbsType::Pcboard15, 2, false, 5},
      {"RIP flag ignored", "2", "38400", 2, BbsType::Pcboard14, 2, false, 3},
      {"other flags", "2", "38400", 1, BbsType::Pcboard15, 2, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PcbRecord record;
    record.Put(11, "Y");
    record.Put(13, "38400");
    record.Put(18, c.connect);
    record.Put(25, "JOHN");
    record.Put(84, "JOHN DOE");
    record.PutWord(109, 30);
    record.Put(125, c.port);
    record.Put(127, std::string(1, static_cast<char>(c.flags)));
    const DropFileFields f = Fields(c.type, record.bytes);
    EXPECT_EQ(f.comPort, c.comPort);
    EXPECT_EQ(f.localMode, c.local);
    EXPECT_EQ(f.graphicsMode, GraphicsMode{c.mode});
    // The rate comes from the port speed at 13, so a connection that is not a number, such as
    // Telne, still gives 38400. Only a local connection sets it to 0.
    EXPECT_EQ(f.baudRate, c.connect == "Local" ? 0u : 38400u);
    EXPECT_EQ(f.minutesAllowed, 30);
  }
}

TEST_F(DropFile, TakesThePcboardLastNameAfterTheFirstBlankOfTheFullName) {
  struct Case {
    std::string first, full, userFirst, userLast;
  };
  // Here the last name keeps its blanks, so Q PUBLIC is not joined as it is for DOOR.SYS. A full
  // name without a blank is used whole as the last name, which gives CHER twice. The last row
  // fills both fields, 15 and 25 characters, to show that a name without padding is not cut or run
  // into the next field.
  const Case cases[] = {
      {" JOHN ", "JOHN Q PUBLIC", "JOHN", "Q PUBLIC"},
      {std::string("JOHN\0\0", 6), std::string("JOHN DOE\0\0\0", 11), "JOHN", "DOE"},
      {"CHER", std::string("CHER", 4) + std::string(21, '\0'), "CHER", "CHER"},
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOPQRSTUVW X", "ABCDEFGHIJKLMNO", "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userFirst + "/" + c.userLast);
    PcbRecord record;
    record.Put(13, "2400 ");
    record.Put(25, c.first);
    record.Put(84, c.full);
    record.Put(125, "1");
    const DropFileFields f = Fields(BbsType::Pcboard15, record.bytes);
    EXPECT_EQ(f.userFirstName, c.userFirst);
    EXPECT_EQ(f.userLastName, c.userLast);
    EXPECT_EQ(f.baudRate, 2400u);
  }
}

TEST_F(DropFile, ReadsAShortFileAsEmptyLinesAndZeros) {
  struct Case {
    const char* file;
    std::string bytes;
    BbsType type;
    uint8_t mode;
  };
  // Lines or bytes that are not there read as empty or zero, and the read must not end the
  // program. The resulting mode depends on the format: an empty CHAIN.TXT gives 3, where most of
  // the others give 1.
  const Case cases[] = {
      {"DOOR.SYS", "COM1:\n38400\n", BbsType::DoorSys, 1},
      {"DORINFO1.DEF", "BBS\r\n", BbsType::Rbbs, 1},
      {"CHAIN.TXT", "", BbsType::Wwiv, 3},
      {"INFO.BBS", "JOHN\r\n", BbsType::Phoenix, 1},
      {"CALLINFO.BBS", "\n", BbsType::Callinfo, 1},
      {"SFDOORS.DAT", "1\n", BbsType::Spitfire, 1},
      {"JUMPER.DAT", "X\n", BbsType::TwoAm, 1},
      {"TRIBBS.SYS", "1\n", BbsType::TriBbs, 1},
      {"PCBOARD.SYS", "-1 0 0 0 -1Y", BbsType::Pcboard15, 3},
      {"PCBOARD.SYS", "", BbsType::Pcboard14, 1},
      {"PCBOARD.SYS", "-1 0-1 0  2400", BbsType::Pcboard12, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.bytes.size()));
    SetUp();
    WriteFile(c.file, c.bytes);
    // Old names are put in first, so the empty last name below shows the reader replaced it rather
    // than left it alone.
    DoorSession.UserFirstName = "OLD";
    DoorSession.UserLastName = "NAME";
    ReadAs(c.type);
    EXPECT_EQ(DoorSession.UserLastName, "");
    EXPECT_EQ(DoorSession.MinutesAllowed, 0);
    EXPECT_EQ(DoorSession.GraphicsMode, GraphicsMode{c.mode});
    // The files give no usable node, and node 1 takes its place.
    EXPECT_EQ(DoorSession.NodeNumber, 1);
  }
}

TEST_F(DropFile, CutsLongLinesToTheFieldCapacity) {
  const std::string longWord(100, 'X');
  // Name and surname are both 100 characters, and each is cut to 30 on its own; the long first
  // word does not push out the second.
  WriteFile("DOOR.SYS", DoorSys("COM1:", longWord + " " + longWord, "GR"));
  ReadAs(BbsType::DoorSys);
  EXPECT_EQ(DoorSession.UserFirstName, std::string(30, 'X'));
  EXPECT_EQ(DoorSession.UserLastName, std::string(30, 'X'));

  SetUp();
  // The NUL inside the literal needs the explicit length and works as the blank between the names.
  // JOHN and the separator take 5 characters and 20 remain of the surname, which fits a line cut
  // at 25.
  WriteFile("INFO.BBS", std::string("JOHN\0", 5) + longWord + "\r\n");
  ReadAs(BbsType::Phoenix);
  EXPECT_EQ(DoorSession.UserFirstName, "JOHN");
  EXPECT_EQ(DoorSession.UserLastName, std::string(20, 'X'));
}

TEST_F(DropFile, AppliesTheRulesAfterEveryReader) {
  // Upper case names, node 0 becomes 1, minutes capped by MAXTIME.
  std::vector<std::string> lines(19, "");
  // Only the letters change to capitals; the hyphen and the apostrophe stay.
  lines[1] = "jean-luc o'brien";
  lines[6] = "200";
  lines[10] = "0";
  lines[11] = "1";
  lines[12] = "2400";
  lines[13] = "2400";
  WriteFile("tribbs.sys", Lf(lines));
  // Below the 200 minutes in the file, so the cap decides the result.
  DoorSession.MaxMinutes = 60;
  ReadAs(BbsType::TriBbs);
  EXPECT_EQ(DoorSession.UserFirstName, "JEAN-LUC");
  EXPECT_EQ(DoorSession.UserLastName, "O'BRIEN");
  EXPECT_EQ(DoorSession.NodeNumber, 1);
  EXPECT_EQ(DoorSession.MinutesAllowed, 60);
}

TEST_F(DropFile, FindsTheFileInTheDropFilePathInAnyCase) {
  fs::create_directory("Node1");
  WriteFile("Node1/Door.Sys", DoorSys("COM2:", "JOHN DOE", "GR"));
  // The path has a backslash and capitals while the directory on disk is Node1, so both the
  // directory and the file have to be matched without regard to case or the kind of slash.
  DoorSession.DropFilePath = "NODE1\\";
  ReadAs(BbsType::DoorSys);
  EXPECT_EQ(DoorSession.ComPort, 2);
  EXPECT_EQ(DoorSession.UserFirstName, "JOHN");
}

// /P:/bbs/node1 reaches the door upper-cased, as /BBS/NODE1\.
TEST_F(DropFile, FindsTheFileInADropFilePathGivenOnTheCommandLine) {
  fs::create_directories("bbs/node1");
  WriteFile("bbs/node1/door.sys", DoorSys("COM2:", "JOHN DOE", "GR"));
  // Must live as long as argv is in use, because the array below points into this string.
  std::string pathSwitch = "/P:" + (scratch_.Path() / "bbs/node1").string();
  WriteFile("QUIZALMA.CFG", CrLfLines({"BBSTYPE DOORSYS"}));
  const char* argv[] = {"QUIZALMA", "QUIZALMA.CFG", pathSwitch.c_str()};
  PcSetCommandLine(3, argv);
  PortTable ports{};
  ReadControlFile("QUIZALMA.CFG", ports);
  // Cutting off the first three characters removes the switch itself. The path arrives in capitals
  // and with a backslash added, which is the form the search has to cope with. The assertion stops
  // the test here if that form changes.
  ASSERT_EQ(DoorSession.DropFilePath.str(), UpperCase(pathSwitch.substr(3)) + "\\");
  // Called directly rather than through ReadAs, since the board type has already come from the
  // BBSTYPE line of the control file.
  ReadDropFile(false);
  EXPECT_EQ(DoorSession.ComPort, 2);
  EXPECT_EQ(DoorSession.UserFirstName, "JOHN");
}

// A board that runs the door on standard input/output and writes its socket's
// number as the port (Maximus NG: "COM7:") hands the caller over on standard
// input/output: COM1 is that, unless QUIZALMA_COM1 names another line.
TEST_F(DropFile, APortAboveCom4IsTheCallerOnStandardInputOutput) {
  for (const char* port : {"COM7:", "COM7", "COM12:"}) {
    SCOPED_TRACE(port);
    SetUp();
    WriteFile("DOOR.SYS", DoorSys(port, "JOHN DOE", "GR"));
    ReadAs(BbsType::DoorSys);
    EXPECT_EQ(DoorSession.ComPort, 1);
    EXPECT_FALSE(DoorSession.LocalMode);
    // Besides the port number, the line behind COM1 has to change to standard input/output, or the
    // door would open the built-in device.
    EXPECT_EQ(LineDefault(1), "stdio");
  }
  // The same rule holds for the other format, where the port stands without a colon.
  SetUp();
  WriteFile("DORINFO1.DEF", CrLfLines({"BBS", "SAM", "SYSOP", "COM5", "38400 BAUD,N,8,1", " 0", "JOHN", "DOE",
                                       "CITY", "1", "10", "45", "-1"}));
  ReadAs(BbsType::Rbbs);
  EXPECT_EQ(DoorSession.ComPort, 1);
  EXPECT_EQ(LineDefault(1), "stdio");
}

TEST_F(DropFile, NamesThePortWhenItIsNoneOfCom1ToCom4) {
  struct Case {
    std::string port;
    bool fossil;
    std::string shown;
  };
  // Only a port above 4 is reported, and the message shows the number from the file, not the 1
  // that replaces it. COM0 is a local call and needs no notice. With UseFossil set, COM5 passes
  // without one.
  const Case cases[] = {
      {"COM5:", false, "COM5 is no port: the caller is taken on standard input/output as COM1."},
      {"COM12:", false, "COM12 is no port: the caller is taken on standard input/output as COM1."},
      {"COM4:", false, ""},
      {"COM0:", false, ""},
      {"COM5:", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    SetUp();
    WriteFile("DOOR.SYS", DoorSys(c.port, "JOHN DOE", "GR"));
    DoorSession.UseFossil = c.fossil;
    ReadAs(BbsType::DoorSys);
    // The opening notice takes the first row, so the port message, if there is one, comes on the
    // second.
    EXPECT_EQ(LocalRow(1), "Opening \"DOOR.SYS\".");
    EXPECT_EQ(LocalRow(2), c.shown);
  }

  // A PCBoard 12 file names no port; without COMPORT there is none.
  SetUp();
  UseFixture("pcboard12/PCBOARD.SYS");
  ReadAs(BbsType::Pcboard12);
  // This type shows no opening notice, so the message stands on the first row. The port is still 0
  // here because neither the file nor the session gave one.
  EXPECT_EQ(LocalRow(1), "COM0 cannot be opened: the door uses COM1 to COM4.");
}

// Numbers too large for their field are held to its range, never wrapped
// into a negative time or rate.
TEST_F(DropFile, KeepsLargeMinutesAndRatesWithinTheirRange) {
  std::string doorSys = DoorSys("COM1:", "JOHN DOE", "GR");
  // Replaces the whole minutes line with both its line feeds, 4 characters in all, so that a 30
  // inside another number is not hit.
  doorSys.replace(doorSys.find("\n30\n"), 4, "\n99999\n");
  WriteFile("DOOR.SYS", doorSys);
  // The cap is raised out of the way, which leaves the range of the signed 16-bit field, with
  // 32767 at the top, as the only limit.
  DoorSession.MaxMinutes = 65535;
  ReadAs(BbsType::DoorSys);
  EXPECT_EQ(DoorSession.MinutesAllowed, 32767);

  SetUp();
  WriteFile("INFO.BBS", CrLfLines({"JOHN DOE", "38400", "1", "", "FALSE", "", "9999999", "TRUE"}));
  ReadAs(BbsType::Phoenix);
  EXPECT_EQ(DoorSession.BaudRate, 38400u);
  // After SetUp the cap is 999 again, so here the cap decides and not the field's range.
  EXPECT_EQ(DoorSession.MinutesAllowed, 999);
}

// Minutes beyond any integer are the most there are, not none: the call
// would otherwise end with "Time limit reached" at once.
TEST_F(DropFile, SaturatesMinutesBeyondAnyInteger) {
  // Digits beyond any integer are held to the nearer end of the field, 32767 or -32768, with
  // blanks around them allowed. A field with a letter in it is not a number and counts as 0,
  // however many digits come before it.
  for (const auto& [field, minutes] : std::vector<std::pair<std::string, int>>{
           {"99999999999", 32767}, {" 123456789012345678901234567890 ", 32767},
           {"-99999999999", -32768}, {"9999999999x", 0}}) {
    SCOPED_TRACE(field);
    SetUp();
    std::string doorSys = DoorSys("COM1:", "JOHN DOE", "GR");
    doorSys.replace(doorSys.find("\n30\n"), 4, "\n" + field + "\n");
    WriteFile("DOOR.SYS", doorSys);
    DoorSession.MaxMinutes = 65535;
    ReadAs(BbsType::DoorSys);
    EXPECT_EQ(DoorSession.MinutesAllowed, minutes);
  }
  SetUp();
  std::vector<std::string> lines(23, "1");
  lines[1] = "JOHN DOE";
  // Seconds too large for the field must likewise end at the cap and not wrap to a small or
  // negative time.
  lines[15] = "99999999999999.00";
  WriteFile("CHAIN.TXT", Lf(lines));
  ReadAs(BbsType::Wwiv);
  EXPECT_EQ(DoorSession.MinutesAllowed, 999) << "MAXTIME";
}

// Node 10 and above: the decimal name first, then the hexadecimal one.
TEST_F(DropFile, FindsTheDorinfoFileOfANodeAbove9ByEitherNumbering) {
  struct Case {
    uint8_t node;
    std::vector<std::string> files;
    std::string firstName;
  };
  // Node 10 is A in hexadecimal, 12 is C and 31 is 1F. When both files exist the decimal one is
  // used.
  const Case cases[] = {
      {10, {"DORINFO10.DEF"}, "DECIMAL"},
      {10, {"DORINFOA.DEF"}, "HEX"},
      {10, {"DORINFOA.DEF", "DORINFO10.DEF"}, "DECIMAL"},
      {12, {"dorinfoc.def"}, "HEX"},
      {31, {"DORINFO1F.DEF"}, "HEX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.front());
    SetUp();
    for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
    for (const std::string& file : c.files) {
      // The first name written into each file tells which kind of file name it had, so the name
      // read back shows which file was chosen.
      bool decimal = file == "DORINFO" + std::to_string(c.node) + ".DEF";
      WriteFile(file, Dorinfo("COM1", "38400 BAUD", "1", decimal ? "DECIMAL" : "HEX"));
    }
    DoorSession.NodeNumber = c.node;
    ReadAs(BbsType::Rbbs);
    EXPECT_EQ(DoorSession.UserFirstName, c.firstName);
  }
}

// Node 10 as DORINFO0.DEF, node 11 on as DORINFOa.DEF, DORINFOb.DEF ...
TEST_F(DropFile, FindsTheDorinfoFileOfANodeAbove9ByItsOneCharacterName) {
  // From node 11 on the letter is a plus the node less 11: node 13 gives c and node 36, the last
  // one, gives z.
  const std::pair<uint8_t, std::string> cases[] = {
      {10, "DORINFO0.DEF"}, {11, "DORINFOa.DEF"}, {13, "DORINFOc.DEF"}, {36, "DORINFOz.DEF"}};
  for (const auto& [node, file] : cases) {
    SCOPED_TRACE(file);
    SetUp();
    // The search ignores case, and DORINFOC is also the hexadecimal name for node 12, so a file
    // from another case could answer for the wrong node.
    for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
    WriteFile(file, Dorinfo("COM1", "38400 BAUD", "1", "ONECHAR"));
    DoorSession.NodeNumber = node;
    ReadAs(BbsType::Rbbs);
    EXPECT_EQ(DoorSession.UserFirstName, "ONECHAR");
  }
  // Node 37 has no such name.
  SetUp();
  DoorSession.NodeNumber = 37;
  // The file for node 36 is still in the directory, and it must not be taken for node 37. The
  // program ends, which the test sees as an exception.
  EXPECT_THROW(ReadAs(BbsType::Rbbs), PcProgramEnded);
}

// The expected session after a DOOR32.SYS. The second table reuses it with an empty fixture and a
// zero cap, since it writes its own files and keeps the cap from SetUp.
struct Door32Case {
  const char* fixture;
  uint16_t maxMinutes;
  const char* first;
  const char* last;
  bool local;
  uint8_t port;
  std::string line;  // what COM1 becomes, "" for the built-in device
  uint32_t baud;
  uint8_t graphics;
  int16_t minutes;
  uint8_t node;
};

void ExpectDoor32(const Door32Case& c) {
  EXPECT_EQ(DoorSession.UserFirstName, c.first);
  EXPECT_EQ(DoorSession.UserLastName, c.last);
  EXPECT_EQ(DoorSession.LocalMode, c.local);
  EXPECT_EQ(DoorSession.ComPort, c.port);
  // Looks at COM1 only. A case that puts the caller on another port has to check that port itself.
  EXPECT_EQ(LineDefault(1), c.line);
  EXPECT_EQ(DoorSession.BaudRate, c.baud);
  EXPECT_EQ(DoorSession.GraphicsMode, GraphicsMode{c.graphics});
  EXPECT_EQ(DoorSession.MinutesAllowed, c.minutes);
  EXPECT_EQ(DoorSession.NodeNumber, c.node);
}

TEST_F(DropFile, ReadsDoor32SysAsEachBoardWritesIt) {
  // The wwiv fixture runs with caps of 60 and 999 and must give 59 both times, so its seconds are
  // recognised as such and are not just cut down by the cap. A socket handle such as 5 becomes the
  // line fd:5, while a handle of -1, or 0 with comm type 2, becomes stdio.
  const Door32Case cases[] = {
      // Upper-case name, a localhost socket as the handle.
      {"synchronet/DOOR32.SYS", 999, "CAPTAIN", "QUIZ", false, 1, "fd:5", 38400, 3, 45, 2},
      // Comm type 0 with a real socket; WWIV writes the time left in seconds
      // (3540: 59 minutes).
      {"wwiv/door32.sys", 60, "JOHN", "DOE", false, 1, "fd:7", 38400, 3, 59, 1},
      {"wwiv/door32.sys", 999, "JOHN", "DOE", false, 1, "fd:7", 38400, 3, 59, 1},
      // CR LF, handle -1: standard input/output; the fixed 546 minutes.
      {"enigma/door32.sys", 60, "JDOE", "", false, 1, "stdio", 115200, 3, 60, 1},
      // Handle 0 with comm type 2: standard input/output.
      {"mystic/door32.sys", 999, "JOHND", "", false, 1, "stdio", 38400, 3, 20, 1},
      {"magicka/door32.sys", 999, "JOHND", "", false, 1, "fd:6", 38400, 3, 75, 1},
      // The emulation as a word.
      {"maxng/door32.sys", 999, "JOHN", "DOE", false, 1, "fd:7", 38400, 3, 30, 3},
  };
  for (const Door32Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    SetUp();
    for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
    UseFixture(c.fixture);
    DoorSession.MaxMinutes = c.maxMinutes;
    ReadAs(BbsType::Door32);
    ExpectDoor32(c);
  }
}

TEST_F(DropFile, TakesDoor32CommTypeHandleAndEmulation) {
  struct Case {
    std::vector<std::string> lines;
    uint8_t configuredPort;
    Door32Case expected;
  };
  // Builds the 11 lines with only the four values under test left open. The rest are fixed: rate
  // 57600, 33 minutes and node 4.
  const auto file = [](std::string type, std::string handle, std::string emulation,
                       std::string alias = "Ann Lee") {
    return std::vector<std::string>{type, handle, "57600", "Board", "1", "Real Name", alias,
                                    "10", "33", emulation, "4"};
  };
  // A handle of 0 means different things by comm type: local for type 0, the port's own device for
  // type 1. The emulation may be a number or a word in either case: 0 or ascii gives mode 1, 3 or
  // RIP gives 5. An empty alias falls back to the real name.
  const Case cases[] = {
      // Synchronet's intercepted I/O: comm type 0 and handle -1.
      {file("0", "-1", "1"), 0, {"", 0, "ANN", "LEE", false, 1, "stdio", 57600, 3, 33, 4}},
      // A local logon.
      {file("0", "0", "0"), 0, {"", 0, "ANN", "LEE", true, 0, "", 57600, 1, 33, 4}},
      // A serial caller with no handle: the port's own device.
      {file("1", "0", "3"), 2, {"", 0, "ANN", "LEE", false, 2, "", 57600, 5, 33, 4}},
      // The socket on the configured port.
      {file("2", "9", "2"), 3, {"", 0, "ANN", "LEE", false, 3, "", 57600, 3, 33, 4}},
      {file("2", "9", "RIP"), 0, {"", 0, "ANN", "LEE", false, 1, "fd:9", 57600, 5, 33, 4}},
      {file("2", " 9 ", "ascii"), 0, {"", 0, "ANN", "LEE", false, 1, "fd:9", 57600, 1, 33, 4}},
      // No alias: the real name.
      {file("2", "9", "4", ""), 0, {"", 0, "REAL", "NAME", false, 1, "fd:9", 57600, 3, 33, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0] + " " + c.lines[1] + " " + c.lines[9]);
    SetUp();
    // Clears the line defaults, so an expected empty default cannot be confused with one set by
    // the case before.
    LineResetAll();
    DoorSession.ComPort = c.configuredPort;
    WriteFile("door32.sys", Lf(c.lines));
    ReadAs(BbsType::Door32);
    ExpectDoor32(c.expected);
    if (c.configuredPort == 3) {
      // Here the socket belongs to the port from the control file, so COM3 carries it while
      // ExpectDoor32 has found COM1 untouched.
      EXPECT_EQ(LineDefault(3), "fd:9");
    }
  }
}

TEST_F(DropFile, ShowsTheNoticeAndEndsWithTheErrorWhenTheFileIsMissing) {
  struct Case {
    BbsType type;
    std::string notice, error;
  };
  const Case cases[] = {
      {BbsType::Pcboard12, "", "Can't read system file PCBOARD.SYS"},
      {BbsType::Pcboard14, "", "... Unable to open pcboard.sys file..."},
      {BbsType::Pcboard15, "", "... Unable to open pcboard.sys file..."},
      {BbsType::Rbbs, "", "Can't open DORINFO7.DEF"},
      {BbsType::QuickBbs, "", "Can't open DORINFO7.DEF"},
      {BbsType::Phoenix, "Opening file \"info.bbs\"", "Error in opening \"info.bbs\""},
      {BbsType::Wwiv, "Opening file \"Chain.txt\"", "Error in opening \"Chain.txt\""},
      {BbsType::Callinfo, "Opening file \"Callinfo.bbs\".", "Error in opening \"Callinfo.bbs\""},
      {BbsType::DoorSys, "Opening \"DOOR.SYS\".", "Cannot load DOOR.SYS"},
      {BbsType::Spitfire, "Opening \"SFDOORS.DAT\".", "Cannot load SFDOORS.DAT"},
      {BbsType::TwoAm, "Opening JUMPER.DAT", "Cannot open JUMPER.DAT"},
      {BbsType::TriBbs, "Opening TRIBBS.SYS", "Cannot open TRIBBS.SYS"},
      {BbsType::Door32, "Opening \"DOOR32.SYS\".", "Cannot load DOOR32.SYS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    SetUp();
    // Shows up in the error for the two DORINFO types, which name the file they looked for.
    DoorSession.NodeNumber = 7;
    DoorSession.BbsType = c.type;
    try {
      ReadDropFile(false);
      // Reached only if ReadDropFile returns, which it must not do without a file.
      ADD_FAILURE() << "the program went on";
    } catch (const PcProgramEnded& ended) {
      EXPECT_EQ(ended.exitCode, 0);
    }
    // Types with no notice show the error on the first row, the others on the second.
    int row = 1;
    if (!c.notice.empty()) {
      EXPECT_EQ(LocalRow(row), c.notice);
      ++row;
    }
    EXPECT_EQ(LocalRow(row), "ERROR: " + c.error);
    EXPECT_EQ(bells, 4);
  }
}

class LocalLogon : public DropFile {
 protected:
  void SetUp() override {
    // The base must run first, because it resets the session and would wipe the sysop's name set
    // below it.
    DropFile::SetUp();
    DoorSession.SysopFirstName = "Sam";
    DoorSession.SysopLastName = "Spade";
    DoorSession.MaxMinutes = 999;
  }
};

TEST_F(LocalLogon, DrawsTheBoxAndTakesTheSysopForAnEmptyName) {
  // Keys have to be typed before the read, because the logon waits for them inside ReadDropFile.
  KeyboardTestType("\r");
  ReadAs(BbsType::Local);
  EXPECT_EQ(LocalRow(1), "");
  // The frame is 31 characters wide inside: 10 blanks, the 11 letters and blanks of the title, and
  // 10 blanks.
  EXPECT_EQ(LocalRow(2), "\xDA" + std::string(31, '\xC4') + "\xBF");
  EXPECT_EQ(LocalRow(3), "\xB3          Local Logon          \xB3");
  EXPECT_EQ(LocalRow(4), "\xC0" + std::string(31, '\xC4') + "\xD9");
  EXPECT_EQ(LocalRow(5), "");
  EXPECT_EQ(LocalRow(6), "Please enter your name below (or leave blank for Sam Spade):");
  EXPECT_EQ(LocalRow(7), ">");
  EXPECT_TRUE(DoorSession.LocalMode);
  EXPECT_EQ(DoorSession.UserFirstName, "SAM");
  EXPECT_EQ(DoorSession.UserLastName, "SPADE");
  EXPECT_EQ(DoorSession.GraphicsMode, GraphicsMode::Ansi);
  // A local logon gets 120 minutes, or the cap when that is lower; the last test, with a cap of
  // 90, gets 90.
  EXPECT_EQ(DoorSession.MinutesAllowed, 120);
}

TEST_F(LocalLogon, SplitsTheTypedNameWithLineEditing) {
  // The two backspaces remove o and x, so the line becomes john q. The left arrow must have no
  // effect: if it moved the cursor, the rest would not follow the q.
  KeyboardTestType("jxo\b\bohn q");
  KeyboardTestTypeExtended(Scan::Left);
  KeyboardTestType(" public\r");
  ReadAs(BbsType::Local);
  EXPECT_EQ(LocalRow(7), ">john q public");
  EXPECT_EQ(DoorSession.UserFirstName, "JOHN");
  EXPECT_EQ(DoorSession.UserLastName, "QPUBLIC");
  EXPECT_EQ(DoorSession.MinutesAllowed, 120);
}

TEST_F(LocalLogon, TakesNoMoreOfTheNameThanFitsBehindThePrompt) {
  // Of the 70 letters 61 are kept and the others are dropped. They must not spill into the next
  // prompt, which is why the last name has to be exactly B.
  KeyboardTestType(std::string(70, 'a') + "\rb\r");
  ReadAs(BbsType::Local);
  EXPECT_EQ(LocalRow(7), ">" + std::string(61, 'a'));
  EXPECT_EQ(DoorSession.UserLastName, "B");
}

TEST_F(LocalLogon, AsksForTheLastNameWhenOnlyOneWasTyped) {
  // One word with no blank brings up the second question, so a second line has to be waiting in
  // the queue.
  KeyboardTestType("mary\rsmith\r");
  DoorSession.MaxMinutes = 90;
  ReadAs(BbsType::Local);
  EXPECT_EQ(LocalRow(8), "Please enter your last name:");
  EXPECT_EQ(LocalRow(9), ">smith");
  EXPECT_EQ(DoorSession.UserFirstName, "MARY");
  EXPECT_EQ(DoorSession.UserLastName, "SMITH");
  EXPECT_EQ(DoorSession.MinutesAllowed, 90);
}

}  // namespace
