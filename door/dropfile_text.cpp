// The text drop files: DORINFOn.DEF, CHAIN.TXT, INFO.BBS, CALLINFO.BBS,
// DOOR.SYS, SFDOORS.DAT, JUMPER.DAT and TRIBBS.SYS. Lines count from 1; a
// line past the end of a short file reads as empty.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text.h"
#include "files/text_file.h"
#include "door/dropfile_fields.h"
#include "door/dropfile_readers.h"
#include "door/exits.h"
#include "door/session.h"
#include "pc/dos_files.h"

namespace {

using Lines = std::vector<std::string>;

std::string Line(const Lines& lines, size_t n) { return TextLine(lines, n); }

// A flag line compared as a whole, blanks around it ignored.
bool LineIs(const Lines& lines, size_t n, std::string_view text) {
  return TrimBlanks(Line(lines, n)) == text;
}

// The same, the line in upper case first.
bool LineIsInUpperCase(const Lines& lines, size_t n, std::string_view text) {
  return UpperCase(TrimBlanks(Line(lines, n))) == text;
}

uint32_t LineRate(const Lines& lines, size_t n) { return FieldRate(Line(lines, n)); }

uint8_t LinePort(const Lines& lines, size_t n) {
  return static_cast<uint8_t>(FieldNumber(Line(lines, n)));
}

bool IsWholeNumber(std::string_view text) {
  int32_t value = 0;
  return ParseDecimal(TrimBlanks(text), &value);
}

// "COM2" gives 2: the port is the line's fourth character.
uint8_t FourthCharacterPort(const std::string& line) {
  if (line.size() < 4 || line[3] < '0' || line[3] > '9') return 0;
  return static_cast<uint8_t>(line[3] - '0');
}

// DORINFOn.DEF with n the node in decimal. From node 10 on, the names other
// boards give the file are understood too when the decimal name is not there:
// the node in hexadecimal (DORINFOA.DEF for node 10), and one character that
// runs 0 for node 10, then a, b ... from node 11 (DORINFO0.DEF, DORINFOa.DEF).
Lines ReadDorinfoLines() {
  uint8_t node = DoorSession.NodeNumber;
  std::string fileName = "DORINFO" + std::to_string(node) + ".DEF";
  Lines lines;
  if (ReadTextLines(DropFileName(fileName), lines)) return lines;
  if (node >= 10) {
    char hex[3] = {};
    std::to_chars(hex, hex + sizeof hex - 1, node, 16);
    if (ReadTextLines(DropFileName(UpperCase("DORINFO" + std::string(hex) + ".DEF")), lines)) {
      return lines;
    }
    constexpr uint8_t kLastLetterNode = 11 + ('z' - 'a');
    if (node <= kLastLetterNode) {
      const char digit = node == 10 ? '0' : static_cast<char>('a' + (node - 11));
      if (ReadTextLines(DropFileName("DORINFO" + std::string(1, digit) + ".DEF"), lines)) {
        return lines;
      }
    }
  }
  DoorFatalError("Can't open " + fileName, "looked for " + DosWhereLooked(DropFileName(fileName)) +
                                             (node >= 10 ? " and the names boards give nodes above 9" : ""));
}

}  // namespace

// Lines 4 port, 5 rate, 7 and 8 the names, 10 graphics, 12 minutes. A file of
// 16 lines whose line 6 is empty has an extra line after the rate and the
// caller's names twice, which moves names, graphics and minutes down.
void ReadDorinfo(bool graphicsShift) {
  Lines lines = ReadDorinfoLines();
  bool extraLines = lines.size() >= 16 && Line(lines, 6).empty();
  size_t firstLine = extraLines ? 8 : 7, lastLine = extraLines ? 9 : 8;
  size_t graphicsLine = extraLines ? 13 : 10, minutesLine = extraLines ? 15 : 12;

  DoorSession.LocalMode = false;
  DoorSession.ComPort = FourthCharacterPort(Line(lines, 4));
  if (DoorSession.ComPort == 0) DoorSession.LocalMode = true;

  // "19200 BAUD,N,8,1": the rate is what stands before the blank in front of
  // BAUD. A line without the word (such as "57600") is the rate itself.
  std::string rateLine = UpperCase(Line(lines, 5));
  size_t baud = rateLine.find("BAUD");
  std::string rateText = rateLine;
  if (baud != std::string::npos) rateText = rateLine.substr(0, baud == 0 ? 0 : baud - 1);
  if (!rateText.empty() && rateText[0] == ' ') rateText.erase(0, 1);
  std::string_view rate = TrimBlanks(rateText);
  DoorSession.BaudRate = FieldRate(rate);
  if (rate == "LOCA" || rate == "LOCAL" || DoorSession.BaudRate == 0) {
    DoorSession.LocalMode = true;
  }

  DoorSession.UserFirstName = Line(lines, firstLine);
  DoorSession.UserLastName = Line(lines, lastLine);
  int32_t graphics = FieldNumber(Line(lines, graphicsLine)) + 1 + (graphicsShift ? 1 : 0);
  DoorSession.GraphicsMode = static_cast<GraphicsMode>(graphics);
  DoorSession.MinutesAllowed = FieldMinutes(Line(lines, minutesLine));
}

void ReadChainTxt() {
  Lines lines = ReadDropLines("CHAIN.TXT", "Opening file \"Chain.txt\"",
                              "Error in opening \"Chain.txt\"");
  SetUserName(Line(lines, 2));
  DoorSession.GraphicsMode = LineIs(lines, 14, "0") ? GraphicsMode::Plain : GraphicsMode::Ansi;
  DoorSession.LocalMode = LineIs(lines, 15, "0");
  // Seconds left, written as "    3540.00": the fraction is dropped.
  std::string seconds = Line(lines, 16);
  seconds = seconds.substr(0, seconds.find('.'));
  DoorSession.MinutesAllowed = ClampMinutes(FieldCount(seconds) / 60);
  DoorSession.BaudRate = LineRate(lines, 20);
  DoorSession.ComPort = LinePort(lines, 21);
  DoorSession.BbsName = Line(lines, 22);
  std::string first, last;
  SplitName(Line(lines, 23), &first, &last);
  DoorSession.SysopFirstName = first;
  DoorSession.SysopLastName = last;
}

void ReadInfoBbs() {
  Lines lines = ReadDropLines("INFO.BBS", "Opening file \"info.bbs\"",
                              "Error in opening \"info.bbs\"");
  std::string name = Line(lines, 1).substr(0, 25);
  std::replace(name.begin(), name.end(), '\0', ' ');
  SetUserName(name);
  DoorSession.BaudRate = LineRate(lines, 2);
  DoorSession.ComPort = LinePort(lines, 3);
  DoorSession.LocalMode = LineIsInUpperCase(lines, 5, "TRUE");
  DoorSession.MinutesAllowed = FieldMinutes(Line(lines, 7));
  DoorSession.GraphicsMode = LineIs(lines, 8, "TRUE") ? GraphicsMode::Ansi : GraphicsMode::Plain;
}

void ReadCallinfo() {
  Lines lines = ReadDropLines("CALLINFO.BBS", "Opening file \"Callinfo.bbs\".",
                              "Error in opening \"Callinfo.bbs\"");
  SetUserName(Line(lines, 1));
  DoorSession.MinutesAllowed = FieldMinutes(Line(lines, 5));
  DoorSession.GraphicsMode = LineIsInUpperCase(lines, 6, "COLOR") ? GraphicsMode::Ansi : GraphicsMode::Plain;
  DoorSession.LocalMode = !LineIsInUpperCase(lines, 28, "REMOTE");
  // "COM1", or the bare port number as some boards write it.
  std::string port = Line(lines, 29);
  DoorSession.ComPort = IsWholeNumber(port) ? LinePort(lines, 29) : FourthCharacterPort(port);
  DoorSession.BaudRate = LineRate(lines, 31);
}

// Line 1 "COM1:" (some boards leave out the colon), 5 the rate, 10 the name,
// 19 minutes, 20 graphics. Some boards leave out line 5, which moves every
// later line up by one; they are known by a Y/N toggle on line 5 and the name
// on line 9, where a full file has its last toggle.
void ReadDoorSys() {
  Lines lines = ReadDropLines("DOOR.SYS", "Opening \"DOOR.SYS\".", "Cannot load DOOR.SYS");
  auto isToggle = [&](size_t n) { return LineIs(lines, n, "Y") || LineIs(lines, n, "N"); };
  size_t shift = isToggle(5) && !isToggle(9) ? 1 : 0;

  std::string port = Line(lines, 1);
  port.erase(0, std::min<size_t>(3, port.size()));
  size_t colon = port.find(':');
  if (colon != std::string::npos) port.erase(colon, 1);
  DoorSession.ComPort = static_cast<uint8_t>(FieldNumber(port));
  DoorSession.LocalMode = DoorSession.ComPort == 0;

  // A rate line that is no number (or is missing) leaves the caller's rate
  // of line 2.
  bool rateGiven = shift == 0 && IsWholeNumber(Line(lines, 5));
  DoorSession.BaudRate = LineRate(lines, rateGiven ? 5 : 2);
  SetUserName(UpperCase(Line(lines, 10 - shift)));
  DoorSession.MinutesAllowed = FieldMinutes(Line(lines, 19 - shift));
  std::string graphics(TrimBlanks(Line(lines, 20 - shift)));
  DoorSession.GraphicsMode = graphics == "GR" ? GraphicsMode::Ansi : graphics == "RIP" ? GraphicsMode::Rip : GraphicsMode::Plain;
}

void ReadSfdoors() {
  Lines lines = ReadDropLines("SFDOORS.DAT", "Opening \"SFDOORS.DAT\".",
                              "Cannot load SFDOORS.DAT");
  SetUserName(UpperCase(Line(lines, 2)));
  DoorSession.BaudRate = LineRate(lines, 5);
  DoorSession.ComPort = LinePort(lines, 6);
  DoorSession.LocalMode = DoorSession.ComPort == 0;
  DoorSession.MinutesAllowed = FieldMinutes(Line(lines, 7));
  DoorSession.GraphicsMode = LineIsInUpperCase(lines, 10, "TRUE") ? GraphicsMode::Ansi : GraphicsMode::Plain;
}

void ReadJumper() {
  Lines lines = ReadDropLines("JUMPER.DAT", "Opening JUMPER.DAT", "Cannot open JUMPER.DAT");
  DoorSession.LocalMode = false;
  DoorSession.UserFirstName = Line(lines, 5);
  DoorSession.UserLastName = Line(lines, 6);
  DoorSession.MinutesAllowed = FieldMinutes(Line(lines, 8));
  DoorSession.ComPort = LinePort(lines, 9);
  if (DoorSession.ComPort == 0) DoorSession.LocalMode = true;
  DoorSession.BaudRate = LineRate(lines, 10);
  if (DoorSession.BaudRate == 0) DoorSession.LocalMode = true;
  if (LineIs(lines, 16, "TRUE")) {
    DoorSession.GraphicsMode = GraphicsMode::Ansi;
  } else if (LineIs(lines, 15, "TRUE") && LineIs(lines, 16, "FALSE")) {
    DoorSession.GraphicsMode = GraphicsMode::PlainOther;
  } else {
    DoorSession.GraphicsMode = GraphicsMode::Plain;
  }
}

// Lines 11 node, 12 port, 13 rate, 14 the port's fixed rate. A file of 18
// lines with a plain number on line 10 has no birth-date line: node (counted
// from 0), port and rates then stand one line higher.
void ReadTribbs() {
  Lines lines = ReadDropLines("TRIBBS.SYS", "Opening TRIBBS.SYS", "Cannot open TRIBBS.SYS");
  bool noBirthDate = lines.size() == 18 && IsWholeNumber(Line(lines, 10));
  size_t shift = noBirthDate ? 1 : 0;

  DoorSession.LocalMode = false;
  SetUserName(UpperCase(Line(lines, 2)));
  DoorSession.GraphicsMode = LineIs(lines, 6, "Y") ? GraphicsMode::Ansi : GraphicsMode::Plain;
  DoorSession.MinutesAllowed = FieldMinutes(Line(lines, 7));
  DoorSession.NodeNumber = static_cast<uint8_t>(FieldNumber(Line(lines, 11 - shift)) + shift);
  DoorSession.ComPort = LinePort(lines, 12 - shift);
  if (DoorSession.ComPort == 0) DoorSession.LocalMode = true;
  DoorSession.BaudRate = LineRate(lines, 13 - shift);
  if (DoorSession.BaudRate == 0) DoorSession.LocalMode = true;
  uint32_t fixedRate = LineRate(lines, 14 - shift);
  DoorSession.BaudRate = fixedRate;
  DoorSession.LockedBaud = fixedRate;
  if (fixedRate == 0) DoorSession.LocalMode = true;
}
