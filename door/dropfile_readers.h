#pragma once
// The readers of the BBS drop files, one per format: each turns the file's
// lines (or PCBOARD.SYS's record) into the fields its format supplies and
// touches nothing else. Opening the file, the notices and errors, and filling
// DoorSession are door/dropfile.cpp's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "door/session.h"

// The session fields a drop file gives; a field left empty keeps the value
// the configuration and the command line gave it.
struct DropFileFields {
  std::optional<std::string> userFirstName, userLastName;
  std::optional<int16_t> minutesAllowed;
  std::optional<::GraphicsMode> graphicsMode;
  std::optional<bool> localMode;
  std::optional<uint8_t> comPort, nodeNumber;
  std::optional<uint32_t> baudRate, lockedBaud;
  std::optional<std::string> bbsName, sysopFirstName, sysopLastName;
  // The endpoint the caller's line (comPort) is to be taken from
  // (pc/line_endpoint.h), when the file names one.
  std::optional<std::string> lineEndpoint;
};

// What a reader may need of the configuration.
struct DropFileSettings {
  uint8_t comPort = 0;                // COMPORT or /C:
  bool dorinfoGraphicsShift = false;  // COLOR1, always on for QUICK
};

using DropLines = std::vector<std::string>;
constexpr size_t kPcboardRecordSize = 128;
using PcboardRecord = std::vector<uint8_t>;  // the first 128 bytes, zero-filled

// The caller's name split in two (SplitName) into the fields.
void SplitUserName(std::string_view text, DropFileFields& fields);

DropFileFields ReadDorinfo(const DropLines& lines, const DropFileSettings& settings);
DropFileFields ReadChainTxt(const DropLines& lines, const DropFileSettings& settings);
DropFileFields ReadInfoBbs(const DropLines& lines, const DropFileSettings& settings);
DropFileFields ReadCallinfo(const DropLines& lines, const DropFileSettings& settings);
DropFileFields ReadDoorSys(const DropLines& lines, const DropFileSettings& settings);
DropFileFields ReadSfdoors(const DropLines& lines, const DropFileSettings& settings);
DropFileFields ReadJumper(const DropLines& lines, const DropFileSettings& settings);
DropFileFields ReadTribbs(const DropLines& lines, const DropFileSettings& settings);
DropFileFields ReadDoor32(const DropLines& lines, const DropFileSettings& settings);
DropFileFields ReadPcboardOld(const PcboardRecord& record);
DropFileFields ReadPcboardNew(const PcboardRecord& record);
DropFileFields ReadPcboardNewWithRip(const PcboardRecord& record);

// The local logon: no file, the sysop types the caller's name.
void LocalLogon();
