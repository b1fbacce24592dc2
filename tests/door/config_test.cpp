/*
 * Writes small configuration files into a scratch directory, reads them with ReadControlFile and
 * checks what it leaves in DoorSession, in the port table and in the ControlSettings it returns.
 * Defaults, keyword lines, command-line switches and the choice of file each have their tests, and
 * bad input is expected to end the program with a message. The session, the screen and the command
 * line are shared by the whole process, so tests that walk through a table call SetUp again before
 * each row.
 */
#include "door/config.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "door/door_reset.h"
#include "door/session.h"
#include "pc/clock.h"
#include "pc/program.h"
#include "pc/text_screen.h"
#include "serial/serial.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/program_end.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// ExpectFatal compares the total with 4, so SetUp has to bring it back to zero before each error.
int bells = 0;
void CountBell() { ++bells; }

// The seven leading lines the setup program writes.
const std::vector<std::string> kLeadingLines = {
    "20", "3", "C:\\BBS\\QUIZ.ANS", "C:\\BBS\\QUIZ.ASC", "SYSOPFIRST Sam", "SYSOPLAST Spade",
    "The Quiz Palace"};

// What the last reading set beside the session.
ControlSettings readSettings;

// A repeated SetUp within one test renews the door and the ports but not scratch_, so files
// written for an earlier row are still in the directory.
class ControlFile : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    SerialInitialise();
    DoorReset();
    // Fetched anew for each row, since ReadControlFile changes ports_ in place and a PORT line
    // would otherwise carry over. The second copy stays untouched for comparison.
    SerialGetPortTable(ports_);
    defaultPorts_ = ports_;
    bells = 0;
    ScreenBellHook = CountBell;
  }
  // Unhooks the counter so that bells rung in later tests do not reach it.
  void TearDown() override { ScreenBellHook = nullptr; }

  void SetArguments(const std::vector<std::string>& arguments) {
    // The program's name takes the first place, as in a real argv. The strings live in a member so
    // that the pointers handed over stay valid after this call.
    args_ = {"QUIZALMA"};
    args_.insert(args_.end(), arguments.begin(), arguments.end());
    std::vector<const char*> argv;
    // The pointers are taken once args_ is complete, because a growing vector may move its
    // strings.
    for (const std::string& arg : args_) argv.push_back(arg.c_str());
    PcSetCommandLine(static_cast<int>(argv.size()), argv.data());
  }

  // QUIZALMA.CFG holding the leading lines and then the given lines, read
  // with the given switches behind the file name.
  void Read(const std::vector<std::string>& keywordLines,
            const std::vector<std::string>& switches = {}) {
    std::vector<std::string> lines = kLeadingLines;
    lines.insert(lines.end(), keywordLines.begin(), keywordLines.end());
    WriteFile("QUIZALMA.CFG", CrLfLines(lines));
    std::vector<std::string> arguments = {"QUIZALMA.CFG"};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    SetArguments(arguments);
    // Kept outside the fixture so that the checks in the tables, many of them lambdas without
    // captures, can look at it.
    readSettings = ReadControlFile("QUIZALMA.CFG", ports_);
  }

  // Reads the named file and expects the door's fatal error with the message.
  void ExpectFatal(const std::string& name, const std::string& message) {
    // Taken before the reading, to measure how long the error message stays up.
    DosTime before = ClockGetTime();
    try {
      ReadControlFile(name, ports_);
      ADD_FAILURE() << "the program went on";
    } catch (const PcProgramEnded& ended) {
      // The fatal error shows in the message and the bells, not in the exit code, which is 0.
      EXPECT_EQ(ended.exitCode, 0);
    }
    EXPECT_EQ(LocalRow(1), "ERROR: " + message);
    EXPECT_EQ(bells, 4);
    DosTime after = ClockGetTime();
    // At least two seconds must pass between the start of the reading and the end of the program,
    // so that the message can be seen.
    EXPECT_GE((after.minute * 60 + after.second) - (before.minute * 60 + before.second), 2);
  }

  ScratchDir scratch_;
  std::vector<std::string> args_;
  PortTable ports_{}, defaultPorts_{};
};

TEST_F(ControlFile, WithOnlyTheLeadingLinesKeepsEveryDoorDefault) {
  // These two values differ from the defaults on purpose. Finding 999 and true afterwards proves
  // that ReadControlFile sets the defaults itself and does not just leave the session as it was.
  DoorSession.MaxMinutes = 5;
  DoorSession.ColorDisplay = false;
  Read({});
  EXPECT_EQ(DoorSession.BbsType, BbsType::Local);
  EXPECT_TRUE(DoorSession.StatusLineOn);
  EXPECT_EQ(DoorSession.StatusForeground, 7);
  EXPECT_EQ(DoorSession.StatusBackground, 1);
  EXPECT_FALSE(DoorSession.UseFossil);
  EXPECT_FALSE(readSettings.xFossil);
  EXPECT_EQ(DoorSession.MaxMinutes, 999);
  EXPECT_TRUE(DoorSession.ColorDisplay);
  EXPECT_EQ(DoorSession.LockedBaud, 0u);
  EXPECT_EQ(DoorSession.ComPort, 0);
  EXPECT_EQ(DoorSession.NodeNumber, 1);
  EXPECT_EQ(DoorSession.DropFilePath, "");
  EXPECT_EQ(readSettings.pauseCode, "@PAUSE@");
  EXPECT_FALSE(readSettings.dorinfoGraphicsShift);
  EXPECT_FALSE(DoorSession.LocalScreenOff);
  EXPECT_EQ(DoorSession.SysopFirstName, "Sam");
  EXPECT_EQ(DoorSession.SysopLastName, "Spade");
  // The seventh leading line is plain text without the BBSNAME keyword, so the test asks only for
  // some name, not for that one.
  EXPECT_FALSE(DoorSession.BbsName.empty());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ports_.base[i], defaultPorts_.base[i]);
    EXPECT_EQ(ports_.irq[i], defaultPorts_.irq[i]);
  }
}

// The file stops after its second line, so no SYSOPFIRST, SYSOPLAST or BBSNAME line can supply a
// name.
TEST_F(ControlFile, HasBuiltInSysopAndBbsNames) {
  WriteFile("QUIZALMA.CFG", CrLfLines({"20", "3"}));
  SetArguments({"QUIZALMA.CFG"});
  ReadControlFile("QUIZALMA.CFG", ports_);
  EXPECT_FALSE(DoorSession.SysopFirstName.empty());
  EXPECT_FALSE(DoorSession.SysopLastName.empty());
  EXPECT_FALSE(DoorSession.BbsName.empty());
}

// The lines are read in order, so a later one can override an earlier one. The check gets the port
// table as an argument and finds the rest in DoorSession and readSettings.
struct KeywordCase {
  std::vector<std::string> lines;
  std::function<void(const PortTable&)> check;
};

// Numbers too large for their setting lose the high bits: IRQ 260 becomes 4, STATFORE 270 becomes
// 14 and COMPORT 258 becomes 2 (each less 256), and MAXTIME 70000 becomes 4464 (less 65536). A
// word in place of a number, such as blue or 38k, counts as 0.
TEST_F(ControlFile, AppliesEveryKeyword) {
  const std::string longName(100, 'A');
  const std::vector<KeywordCase> cases = {
      {{"bbstype rbbs"}, [](auto&) { EXPECT_EQ(DoorSession.BbsType, BbsType::Rbbs); }},
      {{"BBSTYPE LOCAL"}, [](auto&) { EXPECT_EQ(DoorSession.BbsType, BbsType::Local); }},
      {{"BBSTYPE PCB15", "BBSTYPE Quick"}, [](auto&) { EXPECT_EQ(DoorSession.BbsType, BbsType::QuickBbs); }},
      {{"STATUS OFF"}, [](auto&) { EXPECT_FALSE(DoorSession.StatusLineOn); }},
      {{"STATUS OFF", "status on"}, [](auto&) { EXPECT_TRUE(DoorSession.StatusLineOn); }},
      {{"FOSSIL"},
       [](auto&) {
         EXPECT_TRUE(DoorSession.UseFossil);
         EXPECT_FALSE(readSettings.xFossil);
       }},
      {{"XFOSSIL"},
       [](auto&) {
         // XFOSSIL includes FOSSIL: it sets both flags, where FOSSIL sets the first alone.
         EXPECT_TRUE(DoorSession.UseFossil);
         EXPECT_TRUE(readSettings.xFossil);
       }},
      {{"LOCKBAUD 38400"}, [](auto&) { EXPECT_EQ(DoorSession.LockedBaud, 38400u); }},
      {{"LOCKBAUD 38400", "LOCKBAUD"}, [](auto&) { EXPECT_EQ(DoorSession.LockedBaud, 0u); }},
      {{"LOCKBAUD 38k"}, [](auto&) { EXPECT_EQ(DoorSession.LockedBaud, 0u); }},
      {{"PORT2 2E8 7"},
       [](auto& p) {
         // The base address is read as hexadecimal and the IRQ as decimal. PORT2 lands at index 1,
         // as the table counts from 0.
         EXPECT_EQ(p.base[1], 0x02E8);
         EXPECT_EQ(p.irq[1], 7);
       }},
      {{"PORT2 2E8"},
       [](auto& p) {
         // A missing IRQ becomes 0; the port does not keep its default.
         EXPECT_EQ(p.base[1], 0x02E8);
         EXPECT_EQ(p.irq[1], 0);
       }},
      {{"port3 03e8 5"},
       [](auto& p) {
         EXPECT_EQ(p.base[2], 0x03E8);
         EXPECT_EQ(p.irq[2], 5);
       }},
      {{"PORT4 2G8 12"},
       [](auto& p) {
         // 2G8 is no hexadecimal number, so the base becomes 0, yet the IRQ behind it is still
         // read.
         EXPECT_EQ(p.base[3], 0);
         EXPECT_EQ(p.irq[3], 12);
       }},
      {{"PORT1 3F8 260"}, [](auto& p) { EXPECT_EQ(p.irq[0], 4); }},
      {{"STATFORE 14", "STATBACK 4"},
       [](auto&) {
         EXPECT_EQ(DoorSession.StatusForeground, 14);
         EXPECT_EQ(DoorSession.StatusBackground, 4);
       }},
      {{"STATFORE 270"}, [](auto&) { EXPECT_EQ(DoorSession.StatusForeground, 14); }},
      {{"STATFORE blue"}, [](auto&) { EXPECT_EQ(DoorSession.StatusForeground, 0); }},
      {{"MAXTIME 60"}, [](auto&) { EXPECT_EQ(DoorSession.MaxMinutes, 60); }},
      {{"MAXTIME 70000"}, [](auto&) { EXPECT_EQ(DoorSession.MaxMinutes, 70000 & 0xFFFF); }},
      {{"MONO"}, [](auto&) { EXPECT_FALSE(DoorSession.ColorDisplay); }},
      {{"MONO", "COLOR"}, [](auto&) { EXPECT_TRUE(DoorSession.ColorDisplay); }},
      {{"COLOR1"}, [](auto&) { EXPECT_TRUE(readSettings.dorinfoGraphicsShift); }},
      {{"COMPORT 2"}, [](auto&) { EXPECT_EQ(DoorSession.ComPort, 2); }},
      {{"COMPORT 258"}, [](auto&) { EXPECT_EQ(DoorSession.ComPort, 2); }},
      {{"PAUSECODE  <Press a Key>  "},
       [](auto&) { EXPECT_EQ(readSettings.pauseCode, "<Press a Key>"); }},
      {{"SYSOPFIRST  Mary Ann  "},
       [](auto&) { EXPECT_EQ(DoorSession.SysopFirstName, "Mary Ann"); }},
      {{"sysoplast van der Berg"},
       [](auto&) { EXPECT_EQ(DoorSession.SysopLastName, "van der Berg"); }},
      {{"BBSNAME   The  Quiz   Palace  "},
       [](auto&) { EXPECT_EQ(DoorSession.BbsName, "The  Quiz   Palace"); }},
      {{"BBSNAME " + longName},
       [&](auto&) { EXPECT_EQ(DoorSession.BbsName, std::string(80, 'A')); }},
      {{"SYSOPFIRST " + longName},
       [&](auto&) {
         // Sysop names are cut to what their field can hold, where the BBS name above is cut to 80
         // characters.
         EXPECT_EQ(DoorSession.SysopFirstName,
                   longName.substr(0, DoorSession.SysopFirstName.capacity()));
       }},
      // Comments in the first or second column; the third is a keyword.
      {{"MONO", ";COLOR"}, [](auto&) { EXPECT_FALSE(DoorSession.ColorDisplay); }},
      {{"MONO", " ;COLOR"}, [](auto&) { EXPECT_FALSE(DoorSession.ColorDisplay); }},
      {{"MONO", "  COLOR"}, [](auto&) { EXPECT_TRUE(DoorSession.ColorDisplay); }},
      // A tab belongs to the word: "MONO\t" is no keyword.
      {{"MONO\t"}, [](auto&) { EXPECT_TRUE(DoorSession.ColorDisplay); }},
      {{"MAXTIME\t60"}, [](auto&) { EXPECT_EQ(DoorSession.MaxMinutes, 999); }},
      {{"PORT5 2E8 7", "FROB 1", "   "},
       [&](auto& p) {
         // The table has four ports, so PORT5 matches nothing. Like an unknown word or a blank
         // line it is passed over without an error.
         for (int i = 0; i < 4; ++i) EXPECT_EQ(p.base[i], defaultPorts_.base[i]);
       }},
  };
  for (const KeywordCase& c : cases) {
    SCOPED_TRACE(c.lines.back());
    // Needed for the ports above all: a base set by one PORT row would still be in ports_ when the
    // next row is read.
    SetUp();
    Read(c.lines);
    c.check(ports_);
  }
}

// WC30 and DOORSYS share one type, so fifteen words lead to fourteen codes.
TEST_F(ControlFile, AcceptsEveryBbsTypeOfTheTable) {
  const std::vector<std::pair<std::string, BbsType>> types = {
      {"LOCAL", BbsType::Local},         {"QUICK", BbsType::QuickBbs},
      {"PCB12", BbsType::Pcboard12},     {"WWIV", BbsType::Wwiv},
      {"PCB15", BbsType::Pcboard15},     {"RBBS", BbsType::Rbbs},
      {"PHOENIX", BbsType::Phoenix},     {"CALLINFO", BbsType::Callinfo},
      {"PCB14", BbsType::Pcboard14},     {"WC30", BbsType::DoorSys},
      {"DOORSYS", BbsType::DoorSys},     {"SPITFIRE", BbsType::Spitfire},
      {"2AM", BbsType::TwoAm},           {"TRIBBS", BbsType::TriBbs},
      {"DOOR32", BbsType::Door32}};
  for (const auto& [value, code] : types) {
    SCOPED_TRACE(value);
    SetUp();
    Read({"BBSTYPE " + value});
    EXPECT_EQ(DoorSession.BbsType, code);
  }
}

TEST_F(ControlFile, ReadsTheBbsNameLineAsAKeywordToo) {
  std::vector<std::string> lines = kLeadingLines;
  // Index 6 is the seventh line, the place of the BBS name. Its first word matches MONO in any
  // case, so this name turns colour off.
  lines[6] = "Mono Madness BBS";
  WriteFile("QUIZALMA.CFG", CrLfLines(lines));
  SetArguments({"QUIZALMA.CFG"});
  ReadControlFile("QUIZALMA.CFG", ports_);
  EXPECT_FALSE(DoorSession.ColorDisplay);
}

TEST_F(ControlFile, ReadsLinesEndedByLfCrLfOrBoth) {
  // MAXTIME 45 has no line end behind it and must be read all the same.
  WriteFile("QUIZALMA.CFG", "20\n3\r\nMONO\nBBSTYPE RBBS\r\nSTATUS OFF\nMAXTIME 45");
  SetArguments({"QUIZALMA.CFG"});
  ReadControlFile("QUIZALMA.CFG", ports_);
  EXPECT_FALSE(DoorSession.ColorDisplay);
  EXPECT_EQ(DoorSession.BbsType, BbsType::Rbbs);
  EXPECT_FALSE(DoorSession.StatusLineOn);
  EXPECT_EQ(DoorSession.MaxMinutes, 45);
}

// An unknown keyword is ignored, but a known one with a bad value ends the program. That also hits
// a BBS name such as "Status Quo BBS", whose first word reads as the keyword STATUS. BBSTYPE with
// no value is just as invalid.
TEST_F(ControlFile, StopsWithInvalidParameterOnAnUnknownBbsTypeOrStatus) {
  for (const char* line : {"BBSTYPE OPUS", "BBSTYPE", "STATUS MAYBE", "Status Quo BBS"}) {
    SCOPED_TRACE(line);
    SetUp();
    std::vector<std::string> lines = kLeadingLines;
    lines.push_back(line);
    WriteFile("QUIZALMA.CFG", CrLfLines(lines));
    SetArguments({"QUIZALMA.CFG"});
    ExpectFatal("QUIZALMA.CFG", "Invalid parameter");
  }
}

// The suffix goes in front of the extension, in capitals and cut to two characters: /m:ab turns
// quiz.cfg into quizAB.cfg, and /M:123 adds 12. A dot in a directory name is no extension, so
// ../node.d/QUIZ becomes ../node.d/QUIZ1. A bare /M adds nothing.
TEST_F(ControlFile, ReportsAMissingFileUnderTheNameWithItsSuffix) {
  struct Case {
    std::string name, suffixSwitch, shown;
  };
  const std::vector<Case> cases = {
      {"C:\\DOOR\\QUIZALMA.CFG", "/M:2", "C:\\DOOR\\QUIZALMA2.CFG"},
      {"door/quiz.cfg", "/m:ab", "door/quizAB.cfg"},
      {"QUIZCFG", "/M:3", "QUIZCFG3"},
      {"../node.d/QUIZ", "/M:1", "../node.d/QUIZ1"},
      {"QUIZALMA.CFG", "/M:123", "QUIZALMA12.CFG"},
      {"QUIZALMA.CFG", "/M", "QUIZALMA.CFG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.suffixSwitch);
    SetUp();
    // The test writes no files at all, since a doorio.ctl in the directory would be read in place
    // of the missing file.
    SetArguments({c.name, c.suffixSwitch});
    // ReadControlFile is given the plain name and finds the suffix on the command line by itself.
    ExpectFatal(c.name, "Configuration file, " + c.shown + ", is missing!");
  }
}

TEST_F(ControlFile, ReadsTheSuffixedFileFoundInAnyCase) {
  // A decoy: had the path or the suffix been ignored, the type would come out as WWIV.
  WriteFile("QUIZALMA.CFG", CrLfLines({"BBSTYPE WWIV"}));
  std::filesystem::create_directory("Door");
  WriteFile("Door/quizalma2.cfg", CrLfLines({"BBSTYPE RBBS"}));
  // The DOS path in capitals has to find Door/quizalma2.cfg, with its backslash taken as a
  // directory separator and letter case ignored.
  SetArguments({"DOOR\\QUIZALMA.CFG", "/M:2"});
  ReadControlFile("DOOR\\QUIZALMA.CFG", ports_);
  EXPECT_EQ(DoorSession.BbsType, BbsType::Rbbs);
}

// Once the suffixed file is missing, doorio.ctl comes before the file without the suffix, although
// that one is there too. The suffix stays in the session even so.
TEST_F(ControlFile, FallsBackToDoorioCtlWhenTheSuffixedFileIsMissing) {
  WriteFile("QUIZALMA.CFG", CrLfLines({"BBSTYPE WWIV"}));
  WriteFile("doorio.ctl", CrLfLines({"BBSTYPE RBBS"}));
  SetArguments({"QUIZALMA.CFG", "/M:2"});
  ReadControlFile("QUIZALMA.CFG", ports_);
  EXPECT_EQ(DoorSession.ControlFileSuffix, "2");
  EXPECT_EQ(DoorSession.BbsType, BbsType::Rbbs);
}

// The check takes no argument, as switches do not touch the port table.
struct SwitchCase {
  std::vector<std::string> switches;
  std::vector<std::string> lines;
  std::function<void()> check;
};

// A file line beats a switch for the port and the baud rate: COMPORT 3 wins over /C:2, and a bare
// LOCKBAUD clears /B:19200. /L is the other way round and overrides BBSTYPE. A value needs its
// colon, so /B19200 sets nothing, and /N:x gives node 0, not the default 1. A drop file path is
// put in capitals and gets a backslash unless it already ends in a slash of either kind.
TEST_F(ControlFile, AppliesEveryCommandLineSwitch) {
  const std::vector<SwitchCase> cases = {
      {{"/B:19200"}, {}, [] { EXPECT_EQ(DoorSession.LockedBaud, 19200u); }},
      {{"/B:19200"}, {"LOCKBAUD"}, [] { EXPECT_EQ(DoorSession.LockedBaud, 0u); }},
      {{"/B19200"}, {}, [] { EXPECT_EQ(DoorSession.LockedBaud, 0u); }},
      {{"/c:2"}, {}, [] { EXPECT_EQ(DoorSession.ComPort, 2); }},
      {{"/C:2"}, {"COMPORT 3"}, [] { EXPECT_EQ(DoorSession.ComPort, 3); }},
      {{"/N:3"}, {}, [] { EXPECT_EQ(DoorSession.NodeNumber, 3); }},
      {{"/N:x"}, {}, [] { EXPECT_EQ(DoorSession.NodeNumber, 0); }},
      {{"/P:C:\\BBS\\NODE1"}, {}, [] { EXPECT_EQ(DoorSession.DropFilePath, "C:\\BBS\\NODE1\\"); }},
      {{"/P:node1\\"}, {}, [] { EXPECT_EQ(DoorSession.DropFilePath, "NODE1\\"); }},
      {{"/p:/bbs/node1/"}, {}, [] { EXPECT_EQ(DoorSession.DropFilePath, "/BBS/NODE1/"); }},
      {{"/p:/bbs/node1"}, {}, [] { EXPECT_EQ(DoorSession.DropFilePath, "/BBS/NODE1\\"); }},
      {{"/L"}, {"BBSTYPE PCB15"}, [] { EXPECT_EQ(DoorSession.BbsType, BbsType::Local); }},
      {{"/local"}, {"BBSTYPE PCB15"}, [] { EXPECT_EQ(DoorSession.BbsType, BbsType::Local); }},
      {{}, {"BBSTYPE PCB15"}, [] { EXPECT_EQ(DoorSession.BbsType, BbsType::Pcboard15); }},
      {{"/R"}, {}, [] { EXPECT_TRUE(readSettings.ripSwitch); }},
      {{"/V"}, {}, [] { EXPECT_TRUE(DoorSession.LocalScreenOff); }},
      {{"/w"}, {}, [] { EXPECT_TRUE(readSettings.keepNetworkKind); }},
      {{"/", "/X", "L", "V"},
       {"BBSTYPE PCB15"},
       [] {
         // A lone slash, an unknown letter and letters without a slash must all leave the settings
         // alone.
         EXPECT_EQ(DoorSession.BbsType, BbsType::Pcboard15);
         EXPECT_FALSE(DoorSession.LocalScreenOff);
       }},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.switches.empty() ? std::string("none") : c.switches.front());
    SetUp();
    Read(c.lines, c.switches);
    c.check();
  }
}

// On this host the file name itself may begin with "/": /var/... must not
// read as the switch /V.
TEST_F(ControlFile, DoesNotTakeAnAbsoluteFileNameForASwitch) {
  // An array and not a pointer to a literal, because mkdtemp writes the name it picks over the X
  // characters.
  char directory[] = "/var/tmp/quiz-XXXXXX";
  if (mkdtemp(directory) == nullptr) GTEST_SKIP() << "no /var/tmp";
  // The name starts with "/v", the very letters of the switch that turns the local screen off.
  std::string name = std::string(directory) + "/QUIZALMA.CFG";
  WriteFile(name, CrLfLines({"BBSTYPE RBBS"}));
  SetArguments({name});
  ReadControlFile(name, ports_);
  EXPECT_EQ(DoorSession.BbsType, BbsType::Rbbs);
  EXPECT_FALSE(DoorSession.LocalScreenOff);
  // This directory lies outside the scratch directory and has to be removed by hand. EXPECT checks
  // do not leave the test when they fail, so this line is reached after a failed one too.
  std::filesystem::remove_all(directory);
}

}  // namespace
