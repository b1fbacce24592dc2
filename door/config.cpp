/*
 * Turns the command line's switches and the configuration file's keyword lines into the session's
 * settings, held in the global DoorSession, a port table and a ControlSettings. There are two ways
 * in: ReadControlFile serves a real start and ends in a fatal error on a missing file, unknown
 * board type or bad STATUS, while CheckControlFile collects findings and goes on. Both begin with
 * StartControlFile, cut each line with SplitControlLine and hand it to ApplyControlLine. Switches
 * are applied before the lines, so a keyword such as COMPORT overrides its switch /C; only the
 * local logon of /L is held back and applied last.
 */
#include "door/config.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/text.h"
#include "files/text_file.h"
#include "door/dropfile_fields.h"
#include "door/exits.h"
#include "door/session.h"
#include "pc/dos_files.h"
#include "pc/program.h"

namespace {

constexpr size_t kControlNameMax = 79;
constexpr size_t kWordMax = 80;
constexpr const char* kFallbackControlFile = "doorio.ctl";
// The game's seven leading lines; keywords follow them.
constexpr size_t kGameLines = 7;
constexpr int32_t kHighestComPort = 4;

// A word of the BBSTYPE line and the type it selects. The words are in capitals because
// SplitControlLine upper-cases the value before it is compared. Two words may share one type.
struct BbsTypeName {
  const char* value;
  BbsType type;
};
constexpr BbsTypeName kBbsTypes[] = {
    {"LOCAL", BbsType::Local},       {"QUICK", BbsType::QuickBbs},   {"PCB12", BbsType::Pcboard12},
    {"WWIV", BbsType::Wwiv},         {"PCB15", BbsType::Pcboard15},  {"RBBS", BbsType::Rbbs},
    {"PHOENIX", BbsType::Phoenix},   {"CALLINFO", BbsType::Callinfo}, {"PCB14", BbsType::Pcboard14},
    {"WC30", BbsType::DoorSys},      {"DOORSYS", BbsType::DoorSys},  {"SPITFIRE", BbsType::Spitfire},
    {"2AM", BbsType::TwoAm},         {"TRIBBS", BbsType::TriBbs},
    {"DOOR32", BbsType::Door32},
};

// One keyword line cut into its parts.
struct ControlLine {
  // The first three are upper-cased single words; rest is everything after the keyword with its
  // case and inner blanks kept, for names and free text. "BBSNAME The Blue Door" gives value THE,
  // secondValue BLUE and rest "The Blue Door".
  std::string keyword, value, secondValue, rest;
};

// A setting's number; one that is not a valid number counts as 0.
int32_t SettingNumber(std::string_view word) {
  int32_t value = 0;
  return ParseDecimal(word, &value) ? value : 0;
}

// Expects an upper-cased parameter of at least two characters, which ApplySwitches ensures. A
// value counts only after a colon in third place: /C:2 sets port 2, while /C2 changes nothing. The
// switches without a value look at their letter alone, so /LOCAL works as /L.
void ApplySwitch(const std::string& parameter, ControlSettings& settings, bool& localLogon) {
  char letter = parameter[1];
  bool hasValue = parameter.size() >= 3 && parameter[2] == ':';
  // The view is made before substr: parameter.substr(3) would create a temporary string and leave
  // value pointing into freed memory.
  std::string_view value = hasValue ? std::string_view(parameter).substr(3) : std::string_view();
  switch (letter) {
    case 'B':
      if (hasValue) DoorSession.LockedBaud = static_cast<uint32_t>(SettingNumber(value));
      break;
    case 'C':
      if (hasValue) DoorSession.ComPort = static_cast<uint8_t>(SettingNumber(value));
      break;
    case 'N':
      if (hasValue) DoorSession.NodeNumber = static_cast<uint8_t>(SettingNumber(value));
      break;
    case 'M':
      if (hasValue) DoorSession.ControlFileSuffix = value.substr(0, 2);
      break;
    case 'P':
      if (hasValue) {
        // /P:C:\BBS is kept as C:\BBS\, so that a file name can be appended directly. The test for
        // an empty path must stay first, because back() may not be called on an empty string.
        std::string path(value);
        // A path written with "/" already ends in a separator as well.
        if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
        DoorSession.DropFilePath = path;
      }
      break;
    case 'L':
      // Only noted here. The callers set the type after the last line of the file, otherwise a
      // BBSTYPE line would undo the switch.
      localLogon = true;
      break;
    case 'R':
      settings.ripSwitch = true;
      break;
    case 'V':
      DoorSession.LocalScreenOff = true;
      break;
    case 'W':
      settings.keepNetworkKind = true;
      break;
    default:
      break;
  }
}

// The control file's own name is skipped: on this host an absolute path such
// as /var/bbs/QUIZALMA.CFG would otherwise read as the switch /V.
void ApplySwitches(std::string_view controlFileName, ControlSettings& settings, bool& localLogon) {
  for (int i = 1; i <= PcParamCount(); ++i) {
    std::string parameter = PcParamStr(i);
    // Compared as typed, before the upper-casing, so the name must match exactly to be skipped.
    if (parameter == controlFileName) continue;
    if (parameter.size() < 2 || parameter[0] != '/') continue;
    ApplySwitch(UpperCase(parameter), settings, localLogon);
  }
}

// C:\DOOR\QUIZALMA.CFG with the suffix 2 is C:\DOOR\QUIZALMA2.CFG.
std::string SuffixedName(std::string_view givenName) {
  std::string name(givenName.substr(0, kControlNameMax));
  size_t fileStart = name.find_last_of("\\/:");
  fileStart = fileStart == std::string::npos ? 0 : fileStart + 1;
  size_t dot = name.rfind('.');
  // A dot counts only within the file's own name. In C:\DOOR.1\QUIZALMA the last dot stands at 7
  // and the name starts at 10, so the suffix 2 goes to the end: C:\DOOR.1\QUIZALMA2.
  size_t insertAt = dot == std::string::npos || dot < fileStart ? name.size() : dot;
  name.insert(insertAt, DoorSession.ControlFileSuffix.str());
  return name;
}

// Words are separated by spaces only; a tab belongs to its word.
bool SplitControlLine(const std::string& line, ControlLine* parts) {
  // A semicolon in the first or second place makes the whole line a comment; further along it is
  // ordinary text. On false, parts still holds the line before, so callers must skip it.
  if (line.empty() || line[0] == ';' || (line.size() > 1 && line[1] == ';')) return false;
  std::vector<std::string_view> words;
  std::string_view view(line);
  size_t pos = 0;
  while (words.size() < 3) {
    size_t start = view.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    size_t end = view.find(' ', start);
    if (end == std::string_view::npos) end = view.size();
    words.push_back(view.substr(start, end - start));
    pos = end;
  }
  if (words.empty()) return false;
  // A word the line lacks becomes empty text. The callers reuse one ControlLine for the whole
  // file, and this keeps a value of an earlier line from showing through.
  auto word = [&](size_t i) {
    return i < words.size() ? UpperCase(words[i].substr(0, kWordMax)) : std::string();
  };
  parts->keyword = word(0);
  parts->value = word(1);
  parts->secondValue = word(2);
  // Works because the words are views into line itself, so the pointer difference is the keyword's
  // offset. For "  BBSNAME  The Blue Door" that is 2 + 7 = 9, and the text from there is trimmed
  // before it is cut to kWordMax.
  size_t afterKeyword = static_cast<size_t>(words[0].data() - line.data()) + words[0].size();
  std::string_view rest = view.substr(afterKeyword);
  size_t restStart = rest.find_first_not_of(' ');
  rest = restStart == std::string_view::npos ? std::string_view() : rest.substr(restStart);
  size_t restEnd = rest.find_last_not_of(' ');
  rest = restEnd == std::string_view::npos ? std::string_view() : rest.substr(0, restEnd + 1);
  parts->rest = std::string(rest.substr(0, kWordMax));
  return true;
}

// The base is read as hex and the IRQ as decimal: PORT1 3F8 4 stores 3F8h and 4 at index 0. A word
// that can't be read is stored as 0.
void SetPort(PortTable& ports, int index, const ControlLine& line) {
  uint32_t base = 0;
  if (!ParseHex(line.value, &base)) base = 0;
  ports.base[index] = static_cast<uint16_t>(base);
  ports.irq[index] = static_cast<uint8_t>(SettingNumber(line.secondValue));
}

// A value refused: the fatal error the door has always shown, with the line's
// keyword and value (and what would do) for the sysop's log.
[[noreturn]] void RefuseValue(const ControlLine& line, std::string_view allowed) {
  DoorFatalError("Invalid parameter", line.keyword + " " + line.value + " refused; " + std::string(allowed));
}

// Lines are told apart by keyword alone, not by place, and an unknown keyword has no effect. When
// a setting is given twice the later line wins. A keyword added here belongs in kKnownKeywords
// too, and any new refusal needs its match in ValueProblem.
void ApplyControlLine(const ControlLine& line, PortTable& ports, ControlSettings& settings) {
  const std::string& key = line.keyword;
  if (key == "SYSOPFIRST") {
    DoorSession.SysopFirstName = line.rest;
  } else if (key == "SYSOPLAST") {
    DoorSession.SysopLastName = line.rest;
  } else if (key == "BBSNAME") {
    DoorSession.BbsName = line.rest;
  } else if (key == "BBSTYPE") {
    for (const BbsTypeName& type : kBbsTypes) {
      if (line.value == type.value) {
        DoorSession.BbsType = type.type;
        return;
      }
    }
    RefuseValue(line, "known types: " + BbsTypeKeywords());
  } else if (key == "STATUS") {
    if (line.value == "ON") {
      DoorSession.StatusLineOn = true;
    } else if (line.value == "OFF") {
      DoorSession.StatusLineOn = false;
    } else {
      RefuseValue(line, "STATUS is ON or OFF");
    }
  } else if (key == "FOSSIL") {
    DoorSession.UseFossil = true;
  } else if (key == "XFOSSIL") {
    DoorSession.UseFossil = true;
    settings.xFossil = true;
  } else if (key == "LOCKBAUD") {
    DoorSession.LockedBaud = static_cast<uint32_t>(SettingNumber(line.value));
  } else if (key.size() == 5 && key.compare(0, 4, "PORT") == 0 && key[4] >= '1' &&
             key[4] <= '4') {
    // The condition above lets only the digits 1 to 4 through, so the index is 0 to 3.
    SetPort(ports, key[4] - '1', line);
  } else if (key == "STATFORE") {
    DoorSession.StatusForeground = static_cast<uint8_t>(SettingNumber(line.value));
  } else if (key == "STATBACK") {
    DoorSession.StatusBackground = static_cast<uint8_t>(SettingNumber(line.value));
  } else if (key == "MAXTIME") {
    DoorSession.MaxMinutes = static_cast<uint16_t>(SettingNumber(line.value));
  } else if (key == "COLOR") {
    DoorSession.ColorDisplay = true;
  } else if (key == "MONO") {
    DoorSession.ColorDisplay = false;
  } else if (key == "COLOR1") {
    settings.dorinfoGraphicsShift = true;
  } else if (key == "COMPORT") {
    DoorSession.ComPort = static_cast<uint8_t>(SettingNumber(line.value));
  } else if (key == "PAUSECODE") {
    settings.pauseCode = line.rest;
  }
}

bool KnownBoardType(std::string_view word) {
  for (const BbsTypeName& type : kBbsTypes)
    if (word == type.value) return true;
  return false;
}

// Both bounds are allowed. A word that is no number fails whatever the range, unlike
// SettingNumber, which turns it into 0: so "COMPORT X" is reported although 0 is a valid port
// setting.
bool NumberIn(std::string_view word, int32_t low, int32_t high) {
  int32_t value = 0;
  return ParseDecimal(word, &value) && value >= low && value <= high;
}

// What is wrong with a keyword line's value, and how to mend it; no text
// when nothing is.
ControlFinding ValueProblem(const ControlLine& line) {
  // Has to catch everything ApplyControlLine refuses, that is a bad BBSTYPE or STATUS, because a
  // refusal there would end the program in the middle of a check.
  const std::string& key = line.keyword;
  const std::string given = key + " " + line.value + " is ";
  if (key == "BBSTYPE" && !KnownBoardType(line.value)) {
    return {true, given + "not a board type the door knows",
            "set one of " + BbsTypeKeywords() + " (the drop file your board writes)"};
  }
  if (key == "STATUS" && line.value != "ON" && line.value != "OFF") {
    return {true, given + "neither ON nor OFF", "set STATUS ON or STATUS OFF"};
  }
  if (key == "STATFORE" && !NumberIn(line.value, 0, 15)) return {true, given + "not a colour", "set 0-15"};
  if (key == "STATBACK" && !NumberIn(line.value, 0, 7)) return {true, given + "not a background colour", "set 0-7"};
  if (key == "MAXTIME" && !NumberIn(line.value, 1, 9999)) {
    return {true, given + "outside 1-9999", "set the minutes a call may last"};
  }
  if (key == "COMPORT" && !NumberIn(line.value, 0, kHighestComPort)) {
    return {true, given + "outside 0-4", "set 1-4 (the door drives COM1-COM4), or 0 for the drop file's port"};
  }
  if (key == "LOCKBAUD" && !NumberIn(line.value, 0, 115200)) {
    return {true, given + "not a rate", "set the rate to lock the port at, e.g. 38400, or 0 for the caller's"};
  }
  if (key.size() == 5 && key.compare(0, 4, "PORT") == 0 && key[4] >= '1' && key[4] <= '4') {
    uint32_t base = 0;
    // SetPort keeps 16 bits of the base, so 103F8 would be stored as 3F8; hence the upper bound.
    if (!ParseHex(line.value, &base) || base == 0 || base > 0xFFFF || !NumberIn(line.secondValue, 0, 15)) {
      return {true, key + " " + line.value + " " + line.secondValue + " is not a base address and IRQ",
              "set the base in hex and the IRQ 0-15, e.g. " + key + " 3F8 4"};
    }
  }
  // CheckControlFile takes the empty text as the sign that the value is fine.
  return {};
}

// Must name the same keywords as ApplyControlLine. One missing here would still take effect, yet
// be reported as ignored.
constexpr const char* kKnownKeywords[] = {"SYSOPFIRST", "SYSOPLAST", "BBSNAME", "BBSTYPE", "STATUS",
                                          "FOSSIL",     "XFOSSIL",   "LOCKBAUD", "STATFORE", "STATBACK",
                                          "MAXTIME",    "COLOR",     "MONO",    "COLOR1",  "COMPORT",
                                          "PAUSECODE",  "PORT1",     "PORT2",   "PORT3",   "PORT4"};

bool KnownKeyword(const std::string& key) {
  for (const char* known : kKnownKeywords)
    if (key == known) return true;
  return false;
}

// The session's defaults and the command line's switches, then the lines of
// the configuration file they name, or of the fallback file; false when
// neither is there. used is the name of the file read.
bool StartControlFile(std::string_view controlFileName, ControlSettings& settings, bool& localLogon,
                      std::string& used, std::vector<std::string>& lines) {
  // The order matters: defaults set later would wipe out the switches, and the switches must come
  // before SuffixedName, which uses the suffix given with /M.
  DoorSessionDefaults();
  ApplySwitches(controlFileName, settings, localLogon);
  used = SuffixedName(controlFileName);
  if (ReadTextLines(used, lines)) return true;
  // The fallback is looked for under its plain name, without the suffix.
  used = kFallbackControlFile;
  return ReadTextLines(used, lines);
}

}  // namespace

// Applies the good lines to DoorSession and ports just as a real start would, so the caller can go
// on with the resulting settings. False means that neither file could be read; findings is then
// left as it was.
bool CheckControlFile(std::string_view controlFileName, PortTable& ports, std::string& used,
                      std::vector<ControlFinding>& findings) {
  ControlSettings settings;
  bool localLogon = false;
  std::vector<std::string> lines;
  if (!StartControlFile(controlFileName, settings, localLogon, used, lines)) return false;
  ControlLine parts;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (!SplitControlLine(lines[n], &parts)) continue;
    const std::string where = "line " + std::to_string(n + 1) + ": ";
    ControlFinding problem = ValueProblem(parts);
    if (!problem.text.empty()) {
      problem.text = where + problem.text;
      findings.push_back(problem);
      // A line with a bad value is reported and not applied, so the setting keeps what it had
      // before.
      continue;
    }
    if (n >= kGameLines && !KnownKeyword(parts.keyword)) {
      findings.push_back({false, where + parts.keyword + " is not a keyword the door knows; the line is ignored", ""});
    }
    ApplyControlLine(parts, ports, settings);
  }
  if (localLogon) DoorSession.BbsType = BbsType::Local;
  return true;
}

// A type that is not in the table gives empty text.
std::string BbsTypeKeyword(BbsType type) {
  // WC30 and DOORSYS are one type; the later word is the one shown.
  std::string word;
  for (const BbsTypeName& name : kBbsTypes)
    if (name.type == type) word = name.value;
  return word;
}

// Table order, one blank between words. Both the fatal error and the finding about BBSTYPE quote
// this list, so a new table entry shows up in both.
std::string BbsTypeKeywords() {
  std::string words;
  for (const BbsTypeName& name : kBbsTypes) words += (words.empty() ? "" : " ") + std::string(name.value);
  return words;
}

// Ports without a PORT line keep what the caller had put into the table.
ControlSettings ReadControlFile(std::string_view controlFileName, PortTable& ports) {
  ControlSettings settings;
  bool localLogon = false;
  std::string used;
  std::vector<std::string> lines;
  if (!StartControlFile(controlFileName, settings, localLogon, used, lines)) {
    // Built again because used names the fallback file by now, while the message should name the
    // file that was asked for.
    const std::string name = SuffixedName(controlFileName);
    DoorFatalError("Configuration file, " + name + ", is missing!",
                   "looked for " + DosWhereLooked(name) + " and " + DosWhereLooked(kFallbackControlFile));
  }
  ControlLine parts;
  for (const std::string& line : lines) {
    if (SplitControlLine(line, &parts)) ApplyControlLine(parts, ports, settings);
  }

  if (localLogon) DoorSession.BbsType = BbsType::Local;
  return settings;
}
