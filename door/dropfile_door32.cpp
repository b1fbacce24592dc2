// DOOR32.SYS, the drop file of boards that hand the door the caller's
// connection itself. Eleven lines:
//   1 comm type: 0 local, 1 serial, 2 telnet
//   2 comm handle: the descriptor of the caller's connection
//   3 rate   4 board name   5 user record   6 real name   7 alias (handle)
//   8 security level   9 minutes left   10 emulation: 0 ASCII, 1 ANSI,
//   2 Avatar, 3 RIP, 4 Max graphics (or the words)   11 node number
// What current boards write there differs from the letter of it: a handle of
// -1 or 0 with comm type 2 means standard input/output (ENiGMA, Mystic), and
// so does -1 with comm type 0 (Synchronet's intercepted I/O); comm type 0
// comes with a real socket from WWIV, which also writes seconds for minutes
// (known by its name on line 4); some write the emulation as a word.
#include <string>
#include <vector>

#include "common/text.h"
#include "files/text_file.h"
#include "door/dropfile_fields.h"
#include "door/dropfile_readers.h"

namespace {

constexpr int kCommLocal = 0, kCommSerial = 1;
constexpr uint8_t kHighestPort = 4;

enum Door32Line : size_t {
  kCommType = 1, kHandle = 2, kRate = 3, kBoardName = 4, kRealName = 6, kAlias = 7, kMinutes = 9,
  kEmulation = 10, kNode = 11,
};

GraphicsMode GraphicsOf(const std::string& emulation) {
  const std::string word = UpperCase(TrimBlanks(emulation));
  if (word == "1" || word == "2" || word == "4" || word == "ANSI" || word == "AVATAR") {
    return GraphicsMode::Ansi;
  }
  if (word == "3" || word == "RIP") return GraphicsMode::Rip;
  return GraphicsMode::Plain;
}

}  // namespace

DropFileFields ReadDoor32(const DropLines& lines, const DropFileSettings& settings) {
  DropFileFields f;
  const int32_t commType = FieldNumber(TextLine(lines, kCommType));
  const int32_t handle = FieldNumber(TextLine(lines, kHandle));

  // The caller's line takes the place of the configured port (COM1 unless
  // the configuration names another of COM1-COM4).
  const uint8_t port = settings.comPort >= 1 && settings.comPort <= kHighestPort ? settings.comPort : 1;
  bool local = false;
  if (handle > 0) {
    f.lineEndpoint = "fd:" + std::to_string(handle);
  } else if (handle < 0 || commType > kCommSerial) {
    f.lineEndpoint = "stdio";
  } else if (commType == kCommLocal) {
    local = true;
  }
  f.localMode = local;
  f.comPort = local ? 0 : port;

  f.baudRate = FieldRate(TextLine(lines, kRate));
  std::string name(TrimBlanks(TextLine(lines, kAlias)));
  if (name.empty()) name = TrimBlanks(TextLine(lines, kRealName));
  SplitUserName(UpperCase(name), f);
  // WWIV writes the time left in seconds (60 times its minutes).
  const bool seconds = UpperCase(TrimBlanks(TextLine(lines, kBoardName))).rfind("WWIV", 0) == 0;
  f.minutesAllowed = seconds ? ClampMinutes(FieldCount(TextLine(lines, kMinutes)) / 60)
                                       : FieldMinutes(TextLine(lines, kMinutes));
  f.graphicsMode = GraphicsOf(TextLine(lines, kEmulation));
  f.nodeNumber = static_cast<uint8_t>(FieldNumber(TextLine(lines, kNode)));
  return f;
}
