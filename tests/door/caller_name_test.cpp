// The caller's name as the door takes it from the drop file or the local
// logon: never a control byte in it, and a board's UTF-8 name on a UTF-8 line
// in code page 437.
#include "door/door_reset.h"
#include "door/caller_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "door/environment.h"
#include "door/session.h"
#include "door/start.h"
#include "game/state.h"
#include "pc/keyboard.h"
#include "pc/serial_machine.h"
#include "serial/serial.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/support/door_fixture.h"
#include "tests/support/door_files.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace std::string_literals;

TEST(CallerNameText, BlanksControlsAndReadsUtf8OnlyOnAUtf8Line) {
  struct Case {
    const char* what;
    std::string name;
    bool utf8;
    std::string kept;
  };
  const std::string cut = std::string(29, 'A') + "\xC3";  // a field of 30 ended inside "ë"
  const Case cases[] = {
      {"plain", "MARY", true, "MARY"},
      {"controls", "A\0B\x1b[2J\x07\r\n\b\x7f"s, false, "A B [2J     "},
      {"controls on a UTF-8 line", "A\x1b]0;X\x07"s, true, "A ]0;X "},
      {"UTF-8 on a UTF-8 line", "ZO\xC3\xAB", true, "ZO\x89"},
      {"UTF-8 on a code page 437 line", "ZO\xC3\xAB", false, "ZO\xC3\xAB"},
      {"no code page 437 form", "ZO\xE2\x98\x85", true, "ZO?"},
      {"an 8-bit control sequence introducer", "\xC2\x9B" "2J", true, "?2J"},
      {"code page 437 on a UTF-8 line", "ZO\x89", true, "ZO\x89"},
      {"a character cut where the field filled up", cut, true, std::string(29, 'A')},
      {"a cut character in a field not full", "ABC\xC3", true, "ABC\xC3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CallerNameText(c.name, 30, c.utf8), c.kept) << c.what;
}

// The program as just loaded, in a scratch directory, a caller line on COM1
// in the character set of QUIZALMA_CHARSET.
class CallerNameAtStart : public ::testing::Test {
 protected:
  void Load(bool utf8) {
    TestProgramLoaded();
    if (utf8) setenv("QUIZALMA_CHARSET", "utf8", 1);
    LineMemoryAttach(1);
    unsetenv("QUIZALMA_CHARSET");
  }
  void TearDown() override { PcSerialMachineReset(); }
  ScratchDir dir_;
};

struct NameCase {
  const char* name;
  std::string first, last;  // as the board wrote them
  bool utf8;
  std::string userFirst, userLast;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

std::string Times(const std::string& text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

const NameCase kDoorSysNames[] = {
    {"ClearScreen", "Mary\x1b[2J", "Smith", false, "MARY [2J", "SMITH"},
    {"WindowTitle", "\x1b]0;PWNED\x07X", "Y", false, " ]0;PWNED X", "Y"},
    {"BlinkUpperCased", "\x1b[5m", "Smith", false, " [5M", "SMITH"},
    {"NulDeleteBackspaceTab", "A\0B\x7f" "C\bD\tE"s, "Lee", false, "A B C D E", "LEE"},
    {"Utf8OnAUtf8Line", "Zo\xC3\xAB", "Smith", true, "ZO\x89", "SMITH"},
    {"Utf8OnACodePage437Line", "Zo\xC3\xAB", "Smith", false, "ZO\xC3\xAB", "SMITH"},
    {"Utf8LastName", "Anna", "M\xC3\xBCller", true, "ANNA", "M\x81LLER"},
    {"NoCodePage437Form", "Zo\xE2\x98\x85", "X", true, "ZO?", "X"},
    {"EightBitCsi", "\xC2\x9B" "2J", "X", true, "?2J", "X"},
    {"CodePage437OnAUtf8Line", "ZO\x89", "X", true, "ZO\x89", "X"},
    {"EscapeInUtf8", "Zo\xC3\xAB\x1b[2J", "X", true, "ZO\x89 [2J", "X"},
    // Thirty bytes of UTF-8 fill the field; fifteen characters are left.
    {"LongUtf8NameFitsInCodePage437", Times("\xC3\xA9", 15), "X", true, std::string(15, '\x82'), "X"},
    {"CutInsideTheLastCharacter", std::string(29, 'a') + "\xC3\xAB", "X", true,
     std::string(29, 'A'), "X"},
};

class DoorSysName : public CallerNameAtStart, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DoorSysName, IsKeptWithoutControlsInCodePage437) {
  const NameCase& c = GetParam();
  Load(c.utf8);
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  WriteFile("door.sys", DoorSysFile({.firstName = c.first, .lastName = c.last}));
  DoorStart("QUIZALMA.CFG");
  EXPECT_EQ(DoorSession.UserFirstName.str(), c.userFirst);
  EXPECT_EQ(DoorSession.UserLastName.str(), c.userLast);
}

INSTANTIATE_TEST_SUITE_P(CallerName, DoorSysName, ::testing::ValuesIn(kDoorSysNames),
                         [](const auto& info) { return std::string(info.param.name); });

// A binary drop file can hold line ends inside a name.
TEST_F(CallerNameAtStart, APcboardNameWithLineEndsKeepsBlanksInTheirPlace) {
  Load(false);
  std::string record(128, ' ');
  auto put = [&](size_t offset, const std::string& data) { record.replace(offset, data.size(), data); };
  put(11, "Y");
  put(13, "38400");
  put(18, "38400");
  put(25, "Jo\r\nhn");
  put(84, "Jo\r\nhn Do\be\x1b[2J");
  put(109, "\x3C\x00"s);
  put(125, "1");
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE PCB14"}));
  WriteFile("PCBOARD.SYS", record);
  DoorStart("QUIZALMA.CFG");
  EXPECT_EQ(DoorSession.UserFirstName.str(), "JO  HN");
  EXPECT_EQ(DoorSession.UserLastName.str(), "DO E [2J");
}

// Nobody typed it: an empty answer at the local logon takes the sysop's name
// from the configuration file.
TEST_F(CallerNameAtStart, TheSysopsNameAtTheLocalLogonHasNoControls) {
  Load(false);
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE LOCAL", "SYSOPFIRST Sa\x1b[2Jm", "SYSOPLAST Sy\x07sop"}));
  KeyboardTestType("\r");
  DoorStart("QUIZALMA.CFG");
  EXPECT_EQ(DoorSession.UserFirstName.str(), "SA [2JM");
  EXPECT_EQ(DoorSession.UserLastName.str(), "SY SOP");
}

}  // namespace
