// The text drop files: DORINFOn.DEF, CHAIN.TXT, INFO.BBS, CALLINFO.BBS,
// DOOR.SYS, SFDOORS.DAT, JUMPER.DAT and TRIBBS.SYS. Lines count from 1; a
// line past the end of a short file reads as empty.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text.h"
#include "files/text_file.h"
#include "door/dropfile_fields.h"
#include "door/dropfile_readers.h"

namespace {

using Lines = DropLines;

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

}  // namespace

// Lines 4 port, 5 rate, 7 and 8 the names, 10 graphics, 12 minutes. A file of
// 16 lines whose line 6 is empty has an extra line after the rate and the
// caller's names twice, which moves names, graphics and minutes down.
DropFileFields ReadDorinfo(const Lines& lines, const DropFileSettings& settings) {
  DropFileFields f;
  bool extraLines = lines.size() >= 16 && Line(lines, 6).empty();
  size_t firstLine = extraLines ? 8 : 7, lastLine = extraLines ? 9 : 8;
  size_t graphicsLine = extraLines ? 13 : 10, minutesLine = extraLines ? 15 : 12;

  f.localMode = false;
  f.comPort = FourthCharacterPort(Line(lines, 4));
  if (f.comPort == 0) f.localMode = true;

  // "19200 BAUD,N,8,1": the rate is what stands before the blank in front of
  // BAUD. A line without the word (such as "57600") is the rate itself.
  std::string rateLine = UpperCase(Line(lines, 5));
  size_t baud = rateLine.find("BAUD");
  std::string rateText = rateLine;
  if (baud != std::string::npos) rateText = rateLine.substr(0, baud == 0 ? 0 : baud - 1);
  if (!rateText.empty() && rateText[0] == ' ') rateText.erase(0, 1);
  std::string_view rate = TrimBlanks(rateText);
  f.baudRate = FieldRate(rate);
  if (rate == "LOCA" || rate == "LOCAL" || f.baudRate == 0) {
    f.localMode = true;
  }

  f.userFirstName = Line(lines, firstLine);
  f.userLastName = Line(lines, lastLine);
  int32_t graphics = FieldNumber(Line(lines, graphicsLine)) + 1 + (settings.dorinfoGraphicsShift ? 1 : 0);
  f.graphicsMode = static_cast<GraphicsMode>(graphics);
  f.minutesAllowed = FieldMinutes(Line(lines, minutesLine));
  return f;
}

DropFileFields ReadChainTxt(const Lines& lines, const DropFileSettings&) {
  DropFileFields f;
  SplitUserName(Line(lines, 2), f);
  f.graphicsMode = LineIs(lines, 14, "0") ? GraphicsMode::Plain : GraphicsMode::Ansi;
  f.localMode = LineIs(lines, 15, "0");
  // Seconds left, written as "    3540.00": the fraction is dropped.
  std::string seconds = Line(lines, 16);
  seconds = seconds.substr(0, seconds.find('.'));
  f.minutesAllowed = ClampMinutes(FieldCount(seconds) / 60);
  f.baudRate = LineRate(lines, 20);
  f.comPort = LinePort(lines, 21);
  f.bbsName = Line(lines, 22);
  std::string first, last;
  SplitName(Line(lines, 23), &first, &last);
  f.sysopFirstName = first;
  f.sysopLastName = last;
  return f;
}

DropFileFields ReadInfoBbs(const Lines& lines, const DropFileSettings&) {
  DropFileFields f;
  std::string name = Line(lines, 1).substr(0, 25);
  std::replace(name.begin(), name.end(), '\0', ' ');
  SplitUserName(name, f);
  f.baudRate = LineRate(lines, 2);
  f.comPort = LinePort(lines, 3);
  f.localMode = LineIsInUpperCase(lines, 5, "TRUE");
  f.minutesAllowed = FieldMinutes(Line(lines, 7));
  f.graphicsMode = LineIs(lines, 8, "TRUE") ? GraphicsMode::Ansi : GraphicsMode::Plain;
  return f;
}

DropFileFields ReadCallinfo(const Lines& lines, const DropFileSettings&) {
  DropFileFields f;
  SplitUserName(Line(lines, 1), f);
  f.minutesAllowed = FieldMinutes(Line(lines, 5));
  f.graphicsMode = LineIsInUpperCase(lines, 6, "COLOR") ? GraphicsMode::Ansi : GraphicsMode::Plain;
  f.localMode = !LineIsInUpperCase(lines, 28, "REMOTE");
  // "COM1", or the bare port number as some boards write it.
  std::string port = Line(lines, 29);
  f.comPort = IsWholeNumber(port) ? LinePort(lines, 29) : FourthCharacterPort(port);
  f.baudRate = LineRate(lines, 31);
  return f;
}

// Line 1 "COM1:" (some boards leave out the colon), 5 the rate, 10 the name,
// 19 minutes, 20 graphics. Some boards leave out line 5, which moves every
// later line up by one; they are known by a Y/N toggle on line 5 and the name
// on line 9, where a full file has its last toggle.
DropFileFields ReadDoorSys(const Lines& lines, const DropFileSettings&) {
  DropFileFields f;
  auto isToggle = [&](size_t n) { return LineIs(lines, n, "Y") || LineIs(lines, n, "N"); };
  size_t shift = isToggle(5) && !isToggle(9) ? 1 : 0;

  std::string port = Line(lines, 1);
  port.erase(0, std::min<size_t>(3, port.size()));
  size_t colon = port.find(':');
  if (colon != std::string::npos) port.erase(colon, 1);
  f.comPort = static_cast<uint8_t>(FieldNumber(port));
  f.localMode = f.comPort == 0;

  // A rate line that is no number (or is missing) leaves the caller's rate
  // of line 2.
  bool rateGiven = shift == 0 && IsWholeNumber(Line(lines, 5));
  f.baudRate = LineRate(lines, rateGiven ? 5 : 2);
  SplitUserName(UpperCase(Line(lines, 10 - shift)), f);
  f.minutesAllowed = FieldMinutes(Line(lines, 19 - shift));
  std::string graphics(TrimBlanks(Line(lines, 20 - shift)));
  f.graphicsMode = graphics == "GR" ? GraphicsMode::Ansi : graphics == "RIP" ? GraphicsMode::Rip : GraphicsMode::Plain;
  return f;
}

DropFileFields ReadSfdoors(const Lines& lines, const DropFileSettings&) {
  DropFileFields f;
  SplitUserName(UpperCase(Line(lines, 2)), f);
  f.baudRate = LineRate(lines, 5);
  f.comPort = LinePort(lines, 6);
  f.localMode = f.comPort == 0;
  f.minutesAllowed = FieldMinutes(Line(lines, 7));
  f.graphicsMode = LineIsInUpperCase(lines, 10, "TRUE") ? GraphicsMode::Ansi : GraphicsMode::Plain;
  return f;
}

DropFileFields ReadJumper(const Lines& lines, const DropFileSettings&) {
  DropFileFields f;
  f.localMode = false;
  f.userFirstName = Line(lines, 5);
  f.userLastName = Line(lines, 6);
  f.minutesAllowed = FieldMinutes(Line(lines, 8));
  f.comPort = LinePort(lines, 9);
  if (f.comPort == 0) f.localMode = true;
  f.baudRate = LineRate(lines, 10);
  if (f.baudRate == 0) f.localMode = true;
  if (LineIs(lines, 16, "TRUE")) {
    f.graphicsMode = GraphicsMode::Ansi;
  } else if (LineIs(lines, 15, "TRUE") && LineIs(lines, 16, "FALSE")) {
    f.graphicsMode = GraphicsMode::PlainOther;
  } else {
    f.graphicsMode = GraphicsMode::Plain;
  }
  return f;
}

// Lines 11 node, 12 port, 13 rate, 14 the port's fixed rate. A file of 18
// lines with a plain number on line 10 has no birth-date line: node (counted
// from 0), port and rates then stand one line higher.
DropFileFields ReadTribbs(const Lines& lines, const DropFileSettings&) {
  DropFileFields f;
  bool noBirthDate = lines.size() == 18 && IsWholeNumber(Line(lines, 10));
  size_t shift = noBirthDate ? 1 : 0;

  f.localMode = false;
  SplitUserName(UpperCase(Line(lines, 2)), f);
  f.graphicsMode = LineIs(lines, 6, "Y") ? GraphicsMode::Ansi : GraphicsMode::Plain;
  f.minutesAllowed = FieldMinutes(Line(lines, 7));
  f.nodeNumber = static_cast<uint8_t>(FieldNumber(Line(lines, 11 - shift)) + shift);
  f.comPort = LinePort(lines, 12 - shift);
  if (f.comPort == 0) f.localMode = true;
  f.baudRate = LineRate(lines, 13 - shift);
  if (f.baudRate == 0) f.localMode = true;
  uint32_t fixedRate = LineRate(lines, 14 - shift);
  f.baudRate = fixedRate;
  f.lockedBaud = fixedRate;
  if (fixedRate == 0) f.localMode = true;
  return f;
}
