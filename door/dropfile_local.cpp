// The local logon: no drop file, the sysop types the caller's name at the
// local keyboard.
#include <string>

#include "common/text.h"
#include "door/dropfile_readers.h"
#include "door/exits.h"
#include "door/local_output.h"
#include "door/session.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"

namespace {

// Room for a first and a last name and the blank between them, on one line
// behind the ">" prompt.
constexpr size_t kLogonLineMax = 61;

// A line typed at the local keyboard, echoed on the local screen only (the
// keystrokes are no message for the log): Backspace takes back the last
// character, Enter ends the line, other control and extended keys are
// ignored.
std::string ReadLocalLine() {
  std::string line;
  for (;;) {
    uint8_t key = KeyboardReadKey();
    if (key == KeyCode::Extended) {
      KeyboardReadKey();
    } else if (key == KeyCode::Enter) {
      LocalWriteLn();
      return line;
    } else if (key == KeyCode::Backspace) {
      if (!line.empty()) {
        line.pop_back();
        ScreenWrite("\b \b");
      }
    } else if (key >= ' ' && key != KeyCode::Del && line.size() < kLogonLineMax) {
      line.push_back(static_cast<char>(key));
      ScreenWriteChar(key);
    }
  }
}

}  // namespace

void LocalLogon() {
  // Without a local keyboard (the screen is headless) nobody can answer the
  // name prompt: say so instead of waiting for ever.
  if (!KeyboardPresent()) {
    DoorFatalError("A local logon needs the local keyboard",
                   "BBSTYPE LOCAL or /L with no terminal on standard input: for a caller, set BBSTYPE "
                   "to the drop file the board writes");
  }
  DoorSession.LocalMode = true;

  const std::string rule(31, static_cast<char>(196));
  LocalWriteLn();
  LocalWriteLn(std::string(1, static_cast<char>(218)) + rule + static_cast<char>(191));
  LocalWriteLn(std::string(1, static_cast<char>(179)) + "          Local Logon          " +
               static_cast<char>(179));
  LocalWriteLn(std::string(1, static_cast<char>(192)) + rule + static_cast<char>(217));
  LocalWriteLn();

  LocalWriteLn("Please enter your name below (or leave blank for " +
               DoorSession.SysopFirstName.str() + " " + DoorSession.SysopLastName.str() + "):");
  LocalWrite(">");
  std::string name = ReadLocalLine();
  if (name.empty()) {
    DoorSession.UserFirstName = UpperCase(DoorSession.SysopFirstName);
    DoorSession.UserLastName = UpperCase(DoorSession.SysopLastName);
  } else {
    DropFileFields typed;
    SplitUserName(UpperCase(name), typed);
    DoorSession.UserFirstName = *typed.userFirstName;
    DoorSession.UserLastName = *typed.userLastName;
    if (DoorSession.UserLastName.empty()) {
      LocalWriteLn("Please enter your last name:");
      LocalWrite(">");
      DoorSession.UserLastName = UpperCase(ReadLocalLine());
    }
  }

  DoorSession.GraphicsMode = GraphicsMode::Ansi;
  DoorSession.MinutesAllowed = 120;
}
