#include "door/dropfile.h"

#include <cstdint>
#include <string>

#include "common/text.h"
#include "common/text_file.h"
#include "door/config.h"
#include "door/dropfile_fields.h"
#include "door/dropfile_readers.h"
#include "door/exits.h"
#include "door/local_output.h"
#include "door/session.h"
#include "pc/dos_files.h"
#include "pc/keyboard.h"
#include "pc/line_endpoint.h"

namespace {

constexpr uint8_t kHighestPort = 4;

}  // namespace

std::string DropFileName(std::string_view fileName) {
  return DoorSession.DropFilePath.str() + std::string(fileName);
}

void SetUserName(std::string_view text) {
  std::string first, last;
  SplitName(text, &first, &last);
  DoorSession.UserFirstName = first;
  DoorSession.UserLastName = last;
}

std::vector<std::string> ReadDropLines(std::string_view fileName, std::string_view notice,
                                       std::string_view error) {
  if (!notice.empty()) LocalWriteLn(notice);
  std::vector<std::string> lines;
  if (!ReadTextLines(DropFileName(fileName), lines)) {
    DoorFatalError(error, "looked for " + DosWhereLooked(DropFileName(fileName)));
  }
  return lines;
}

void ReadDropFile(bool dorinfoGraphicsShift) {
  DoorSession.BaudRate = 0;
  switch (DoorSession.BbsType) {
    case BbsType::QuickBbs:
      ReadDorinfo(true);
      break;
    case BbsType::Pcboard12:
      ReadPcboardOld();
      break;
    case BbsType::Wwiv:
      ReadChainTxt();
      break;
    case BbsType::Pcboard15:
      ReadPcboardNew(true);
      break;
    case BbsType::Rbbs:
      ReadDorinfo(dorinfoGraphicsShift);
      break;
    case BbsType::Phoenix:
      ReadInfoBbs();
      break;
    case BbsType::Callinfo:
      ReadCallinfo();
      break;
    case BbsType::Pcboard14:
      ReadPcboardNew(false);
      break;
    case BbsType::DoorSys:
      ReadDoorSys();
      break;
    case BbsType::Spitfire:
      ReadSfdoors();
      break;
    case BbsType::TwoAm:
      ReadJumper();
      break;
    case BbsType::TriBbs:
      ReadTribbs();
      break;
    case BbsType::Door32:
      ReadDoor32();
      break;
    default:  // BbsType::Local
      LocalLogon();
      break;
  }

  DoorSession.UserFirstName = UpperCase(DoorSession.UserFirstName);
  DoorSession.UserLastName = UpperCase(DoorSession.UserLastName);
  if (DoorSession.NodeNumber == 0) DoorSession.NodeNumber = 1;
  if (DoorSession.MinutesAllowed > static_cast<int32_t>(DoorSession.MaxMinutes)) {
    DoorSession.MinutesAllowed = static_cast<int16_t>(DoorSession.MaxMinutes);
  }

  // A port above COM4 is no serial port: the one board that writes such
  // numbers (Maximus NG, its socket's descriptor) runs the door on standard
  // input/output, and so the caller is there, on COM1.
  if (!DoorSession.LocalMode && !DoorSession.UseFossil && DoorSession.ComPort > kHighestPort) {
    LocalWriteLn("COM" + std::to_string(DoorSession.ComPort) +
                 " is no port: the caller is taken on standard input/output as COM1.");
    DoorSession.ComPort = 1;
    LineSetDefault(1, "stdio");
  }
  // The door drives COM1 to COM4 only. A board that names no port at all
  // would otherwise seem to lose the caller at once, with nothing said about
  // why.
  const bool noPort = !DoorSession.LocalMode && !DoorSession.UseFossil &&
                      (DoorSession.ComPort < 1 || DoorSession.ComPort > kHighestPort);
  if (noPort) {
    LocalWriteLn("COM" + std::to_string(DoorSession.ComPort) +
                 " cannot be opened: the door uses COM1 to COM4.");
  }
  // Without a local keyboard (a headless screen) a session with no line to a
  // caller has nobody at either end and would only wait for its time to run
  // out: say so and end, as the local logon does.
  if ((DoorSession.LocalMode || noPort) && !KeyboardPresent())
    DoorFatalError("The drop file gives no caller's line (COM" + std::to_string(DoorSession.ComPort) +
                       ") and there is no local keyboard",
                   "BBSTYPE " + BbsTypeKeyword(DoorSession.BbsType) +
                       ": name the caller's port with COMPORT (COM1-COM4) or QUIZALMA_COM1");
}
