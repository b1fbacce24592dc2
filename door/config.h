#pragma once
// The command-line switches and the control file's keyword lines.
#include <string>
#include <string_view>
#include <vector>

#include "door/session.h"
#include "serial/serial.h"

// What the switches and the control file set beside DoorSession's fields and
// the port table, for the start-up to act on.
struct ControlSettings {
  bool ripSwitch = false;             // /R
  bool keepNetworkKind = false;       // /W
  bool dorinfoGraphicsShift = false;  // COLOR1
  bool xFossil = false;               // XFOSSIL: the FOSSIL driver as the sysop left it
  std::string pauseCode = "@PAUSE@";  // PAUSECODE, accepted and not used
};

// From DoorSession's defaults, applies the switches, then the control file,
// then /L, into DoorSession and the port table.
ControlSettings ReadControlFile(std::string_view controlFileName, PortTable& ports);

// The installation check's reading of the switches and the control file:
// the same reading into DoorSession and the port table, but a value the door
// would refuse (or take as something else) is a finding and the reading goes
// on. False when neither the file nor the fallback can be read; `used` is the
// name read.
struct ControlFinding {
  bool problem = false;  // else a note
  std::string text, fix;
};
bool CheckControlFile(std::string_view controlFileName, PortTable& ports, std::string& used,
                      std::vector<ControlFinding>& findings);

// The configuration's word for a board type ("DOORSYS"), and every word the
// door knows, separated by blanks.
std::string BbsTypeKeyword(BbsType type);
std::string BbsTypeKeywords();
