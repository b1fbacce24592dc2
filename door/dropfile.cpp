#include "door/dropfile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/io_error.h"
#include "common/text.h"
#include "files/text_file.h"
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

// The drop file of each board type: its name, the notice written before it
// is opened (none when empty), the error when it cannot be, and its reader,
// of the file's lines or of PCBOARD.SYS's record. DORINFO's name comes from
// the node.
struct DropFileFormat {
  BbsType type;
  const char* fileName;
  const char* notice;
  const char* error;
  DropFileFields (*readLines)(const DropLines& lines, const DropFileSettings& settings);
  DropFileFields (*readRecord)(const PcboardRecord& record);
  bool graphicsShift;  // the DORINFO graphics shift forced on
};

constexpr const char* kDorinfo = "DORINFO";
constexpr DropFileFormat kFormats[] = {
    {BbsType::QuickBbs, kDorinfo, "", "", ReadDorinfo, nullptr, true},
    {BbsType::Pcboard12, "PCBOARD.SYS", "", "Can't read system file PCBOARD.SYS", nullptr, ReadPcboardOld, false},
    {BbsType::Wwiv, "CHAIN.TXT", "Opening file \"Chain.txt\"", "Error in opening \"Chain.txt\"", ReadChainTxt,
     nullptr, false},
    {BbsType::Pcboard15, "PCBOARD.SYS", "", "... Unable to open pcboard.sys file...", nullptr,
     ReadPcboardNewWithRip, false},
    {BbsType::Rbbs, kDorinfo, "", "", ReadDorinfo, nullptr, false},
    {BbsType::Phoenix, "INFO.BBS", "Opening file \"info.bbs\"", "Error in opening \"info.bbs\"", ReadInfoBbs,
     nullptr, false},
    {BbsType::Callinfo, "CALLINFO.BBS", "Opening file \"Callinfo.bbs\".", "Error in opening \"Callinfo.bbs\"",
     ReadCallinfo, nullptr, false},
    {BbsType::Pcboard14, "PCBOARD.SYS", "", "... Unable to open pcboard.sys file...", nullptr, ReadPcboardNew,
     false},
    {BbsType::DoorSys, "DOOR.SYS", "Opening \"DOOR.SYS\".", "Cannot load DOOR.SYS", ReadDoorSys, nullptr, false},
    {BbsType::Spitfire, "SFDOORS.DAT", "Opening \"SFDOORS.DAT\".", "Cannot load SFDOORS.DAT", ReadSfdoors,
     nullptr, false},
    {BbsType::TwoAm, "JUMPER.DAT", "Opening JUMPER.DAT", "Cannot open JUMPER.DAT", ReadJumper, nullptr, false},
    {BbsType::TriBbs, "TRIBBS.SYS", "Opening TRIBBS.SYS", "Cannot open TRIBBS.SYS", ReadTribbs, nullptr, false},
    {BbsType::Door32, "DOOR32.SYS", "Opening \"DOOR32.SYS\".", "Cannot load DOOR32.SYS", ReadDoor32, nullptr,
     false},
};

const DropFileFormat* FormatOf(BbsType type) {
  for (const DropFileFormat& format : kFormats)
    if (format.type == type) return &format;
  return nullptr;
}

// DORINFOn.DEF with n the node in decimal. From node 10 on, the names other
// boards give the file are understood too when the decimal name is not there:
// the node in hexadecimal (DORINFOA.DEF for node 10), and one character that
// runs 0 for node 10, then a, b ... from node 11 (DORINFO0.DEF, DORINFOa.DEF).
std::vector<std::string> DorinfoNames(uint8_t node) {
  std::vector<std::string> names = {"DORINFO" + std::to_string(node) + ".DEF"};
  if (node >= 10) {
    char hex[3] = {};
    std::to_chars(hex, hex + sizeof hex - 1, node, 16);
    names.push_back(UpperCase("DORINFO" + std::string(hex) + ".DEF"));
    constexpr uint8_t kLastLetterNode = 11 + ('z' - 'a');
    if (node <= kLastLetterNode) {
      const char digit = node == 10 ? '0' : static_cast<char>('a' + (node - 11));
      names.push_back("DORINFO" + std::string(1, digit) + ".DEF");
    }
  }
  return names;
}

DropLines ReadDorinfoLines() {
  const uint8_t node = DoorSession.NodeNumber;
  const std::vector<std::string> names = DorinfoNames(node);
  DropLines lines;
  for (const std::string& name : names)
    if (ReadTextLines(DropFileName(name), lines)) return lines;
  DoorFatalError("Can't open " + names.front(), "looked for " + DosWhereLooked(DropFileName(names.front())) +
                                                    (node >= 10 ? " and the names boards give nodes above 9" : ""));
}

DropLines ReadLines(const DropFileFormat& format) {
  if (format.fileName == kDorinfo) return ReadDorinfoLines();
  if (*format.notice) LocalWriteLn(format.notice);
  DropLines lines;
  if (!ReadTextLines(DropFileName(format.fileName), lines)) {
    DoorFatalError(format.error, "looked for " + DosWhereLooked(DropFileName(format.fileName)));
  }
  return lines;
}

// The first 128 bytes of the file; a shorter file leaves the rest zero.
PcboardRecord ReadRecord(const DropFileFormat& format) {
  const std::string name = DropFileName(format.fileName);
  int handle = -1;
  if (DosOpen(name, DosAccess::Read, &handle) != 0) DoorFatalError(format.error, "looked for " + DosWhereLooked(name));
  PcboardRecord record(kPcboardRecordSize, 0);
  size_t total = 0;
  while (total < kPcboardRecordSize) {
    size_t got = 0;
    CheckIo(DosRead(handle, record.data() + total, kPcboardRecordSize - total, &got), name);
    if (got == 0) break;
    total += got;
  }
  CheckIo(DosClose(handle), name);
  return record;
}

template <typename Field, typename Value>
void Take(const std::optional<Value>& given, Field& field) {
  if (given) field = *given;
}

DropFileSettings SettingsFor(const DropFileFormat& format, DropFileSettings settings) {
  settings.dorinfoGraphicsShift = settings.dorinfoGraphicsShift || format.graphicsShift;
  return settings;
}

}  // namespace

void DropFileFillSession(const DropFileFields& f) {
  Take(f.userFirstName, DoorSession.UserFirstName);
  Take(f.userLastName, DoorSession.UserLastName);
  Take(f.minutesAllowed, DoorSession.MinutesAllowed);
  Take(f.graphicsMode, DoorSession.GraphicsMode);
  Take(f.localMode, DoorSession.LocalMode);
  Take(f.comPort, DoorSession.ComPort);
  Take(f.nodeNumber, DoorSession.NodeNumber);
  Take(f.baudRate, DoorSession.BaudRate);
  Take(f.lockedBaud, DoorSession.LockedBaud);
  Take(f.bbsName, DoorSession.BbsName);
  Take(f.sysopFirstName, DoorSession.SysopFirstName);
  Take(f.sysopLastName, DoorSession.SysopLastName);
  if (f.lineEndpoint) LineSetDefault(DoorSession.ComPort, *f.lineEndpoint);
}

DropFileFields DropFileRead(BbsType type, std::string_view contents, const DropFileSettings& settings) {
  const DropFileFormat* format = FormatOf(type);
  if (format == nullptr) return {};
  if (format->readRecord) {
    PcboardRecord record(contents.begin(), contents.begin() + std::min(contents.size(), kPcboardRecordSize));
    return format->readRecord(record);
  }
  DropLines lines;
  SplitTextLines(contents, lines);
  return format->readLines(lines, SettingsFor(*format, settings));
}

std::string DropFileName(std::string_view fileName) {
  return DoorSession.DropFilePath.str() + std::string(fileName);
}

std::string DropFileNameOf(BbsType type, uint8_t node) {
  const DropFileFormat* format = FormatOf(type);
  if (format == nullptr) return "";
  return format->fileName == kDorinfo ? DorinfoNames(node).front() : format->fileName;
}

void SplitUserName(std::string_view text, DropFileFields& fields) {
  std::string first, last;
  SplitName(text, &first, &last);
  fields.userFirstName = first;
  fields.userLastName = last;
}

void ReadDropFile(bool dorinfoGraphicsShift) {
  DoorSession.BaudRate = 0;
  const DropFileFormat* format = FormatOf(DoorSession.BbsType);
  if (format == nullptr) {
    LocalLogon();
  } else if (format->readRecord) {
    DropFileFillSession(format->readRecord(ReadRecord(*format)));
  } else {
    const DropFileSettings settings{DoorSession.ComPort, dorinfoGraphicsShift};
    DropFileFillSession(format->readLines(ReadLines(*format), SettingsFor(*format, settings)));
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
