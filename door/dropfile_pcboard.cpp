// PCBOARD.SYS, one binary record of 128 bytes in two layouts: the old one of
// PCBoard 12 and the new one of PCBoard 14 and 15. Text fields are fixed
// width, padded with blanks or NUL bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "door/dropfile_fields.h"
#include "door/dropfile_readers.h"

namespace {

// Old layout.
constexpr size_t kOldSpeed = 10;        // 2 characters: "12", "24", "96", "19", "Lo"...
constexpr size_t kOldFullName = 14;     // 25 characters
constexpr size_t kOldFullNameSize = 25;
constexpr size_t kOldGraphics = 57;     // '0' plain text
constexpr size_t kOldLogonTime = 72;    // seconds, Microsoft Binary Format single
constexpr size_t kOldAllowedTime = 76;  // seconds, same
constexpr size_t kOldDoorTime = 80;     // seconds, same

// New layout.
constexpr size_t kNewGraphics = 11;  // 'Y' ANSI
constexpr size_t kNewPortSpeed = 13;
constexpr size_t kNewPortSpeedSize = 5;
constexpr size_t kNewConnectSpeed = 18;  // "Local" for a local call
constexpr size_t kNewConnectSpeedSize = 5;
constexpr size_t kNewFirstName = 25;
constexpr size_t kNewFirstNameSize = 15;
constexpr size_t kNewFullName = 84;
constexpr size_t kNewFullNameSize = 25;
constexpr size_t kNewMinutesLeft = 109;  // 16-bit little-endian
constexpr size_t kNewComPort = 125;      // port digit
constexpr size_t kNewFlags = 127;
constexpr uint8_t kNewFlagRip = 0x02;

using Record = PcboardRecord;

// The record as read: a shorter one is zero-filled to its 128 bytes.
Record Padded(const Record& given) {
  Record record = given;
  record.resize(kPcboardRecordSize, 0);
  return record;
}

std::string Field(const Record& record, size_t offset, size_t size) {
  return std::string(reinterpret_cast<const char*>(record.data() + offset), size);
}

// Microsoft Binary Format single: byte 3 the exponent biased by 129 (0 means
// 0.0), bytes 0-2 the 23-bit fraction with the sign in bit 7 of byte 2.
double MbfSingle(const uint8_t* p) {
  if (p[3] == 0) return 0.0;
  uint32_t mantissa = (static_cast<uint32_t>(p[2] & 0x7F) | 0x80) << 16 |
                      static_cast<uint32_t>(p[1]) << 8 | p[0];
  double value = std::ldexp(static_cast<double>(mantissa), p[3] - 152);
  return (p[2] & 0x80) ? -value : value;
}

// Blanks and NUL bytes removed from both ends; a one-character name stays.
std::string TrimName(std::string name) {
  if (name.size() <= 1) return name;
  size_t first = name.find_first_not_of(std::string(" \0", 2));
  if (first == std::string::npos) return {};
  size_t last = name.find_last_not_of(std::string(" \0", 2));
  return name.substr(first, last - first + 1);
}

// The port is written as a digit ('1'); some boards write the binary number.
uint8_t PortByte(uint8_t byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 1 && byte <= 4) return byte;
  return 0;
}

}  // namespace

DropFileFields ReadPcboardOld(const Record& given) {
  const Record record = Padded(given);
  DropFileFields f;

  std::string speed = Field(record, kOldSpeed, 2);
  if (speed == "12") {
    f.baudRate = 1200;
  } else if (speed == "19") {
    f.baudRate = 19200;
  } else if (speed[0] == '2') {
    f.baudRate = 2400;
  } else if (speed[0] == '4') {
    f.baudRate = 4800;
  } else if (speed[0] == '9') {
    f.baudRate = 9600;
  } else {
    f.baudRate = 300;
  }
  f.localMode = speed[0] == 'L';

  std::string name = Field(record, kOldFullName, kOldFullNameSize);
  std::replace(name.begin(), name.end(), '\0', ' ');
  SplitUserName(name, f);

  f.graphicsMode = record[kOldGraphics] == '0' ? GraphicsMode::Plain : GraphicsMode::Ansi;

  // Logon time plus time allowed, less the time the caller left for the
  // door. A caller already over time has nothing left.
  double seconds = MbfSingle(record.data() + kOldLogonTime) + MbfSingle(record.data() + kOldAllowedTime) -
                   MbfSingle(record.data() + kOldDoorTime);
  double minutes = std::round(seconds / 60.0);
  f.minutesAllowed =
      minutes <= 0 ? 0 : static_cast<int16_t>(std::fmin(minutes, 255.0));
  return f;
}

namespace {

DropFileFields ReadNewLayout(const Record& given, bool ripFlag) {
  const Record record = Padded(given);
  DropFileFields f;

  f.graphicsMode = record[kNewGraphics] == 'Y' ? GraphicsMode::Ansi : GraphicsMode::Plain;
  std::string speed = Field(record, kNewPortSpeed, kNewPortSpeedSize);
  speed.erase(speed.find_last_not_of(std::string(" \0", 2)) + 1);
  f.baudRate = FieldRate(speed);
  if (Field(record, kNewConnectSpeed, kNewConnectSpeedSize) == "Local") f.baudRate = 0;

  f.userFirstName = TrimName(Field(record, kNewFirstName, kNewFirstNameSize));
  std::string fullName = Field(record, kNewFullName, kNewFullNameSize);
  size_t blank = fullName.find(' ');
  f.userLastName =
      TrimName(blank == std::string::npos ? fullName : fullName.substr(blank + 1));

  f.minutesAllowed =
      static_cast<int16_t>(record[kNewMinutesLeft] | record[kNewMinutesLeft + 1] << 8);
  f.comPort = PortByte(record[kNewComPort]);
  if (ripFlag && (record[kNewFlags] & kNewFlagRip)) f.graphicsMode = GraphicsMode::Rip;

  if (f.baudRate == 0) f.comPort = 0;
  f.localMode = f.baudRate == 0 || f.comPort == 0;
  return f;
}

}  // namespace

DropFileFields ReadPcboardNew(const Record& record) { return ReadNewLayout(record, false); }

DropFileFields ReadPcboardNewWithRip(const Record& record) { return ReadNewLayout(record, true); }
