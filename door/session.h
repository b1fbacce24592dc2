#pragma once
// DoorSession: the door layer's one record of the call in progress, filled by
// the start-up from the command line, the configuration file and the drop file.
#include <cstdint>
#include <string>

#include "common/pstring.h"
#include "pc/text_colours.h"

// The board that started the door, by the drop file it writes.
enum class BbsType : uint8_t {
  Local = 1,  // no drop file: the local logon
  QuickBbs = 3,
  Pcboard12 = 4,
  Wwiv = 5,
  Pcboard15 = 6,
  Rbbs = 7,
  Phoenix = 8,
  Callinfo = 9,
  Pcboard14 = 10,
  DoorSys = 11,
  Spitfire = 12,
  TwoAm = 13,
  TriBbs = 14,
  Door32 = 15,  // DOOR32.SYS, which hands the door the caller's connection
};

// The caller's terminal as the drop file (or the RIP probe) gives it. A
// DORINFO file may give other numbers, which act as Plain.
enum class GraphicsMode : uint8_t {
  Plain = 1,
  PlainOther = 2,  // given by some formats; acts as Plain
  Ansi = 3,
  Rip = 5,
};

// The multitasker the door runs under (DetectMultitasker).
enum class MultitaskerKind : uint8_t {
  None = 0,
  Desqview = 1,
  WindowsEnhanced = 2,
  Os2 = 3,
  WindowsNt = 4,
  DosNetwork = 5,
  Dos5 = 6,
};

struct WallClockTime {
  int16_t hour = 0, minute = 0, second = 0;
};

struct DoorSessionState {
  // Caller
  PString<30> UserFirstName, UserLastName;
  int16_t MinutesAllowed = 0;
  int16_t TimeAdjust = 0;
  WallClockTime StartTime;
  ::GraphicsMode GraphicsMode = ::GraphicsMode::Plain;

  // Line
  bool LocalMode = false;
  uint8_t ComPort = 0;
  uint32_t BaudRate = 0;
  uint32_t LockedBaud = 0;
  uint8_t NodeNumber = 1;
  bool UseFossil = false;

  // BBS
  ::BbsType BbsType = ::BbsType::Local;
  PString<80> BbsName{"Quiz Almanac BBS"};
  PString<40> SysopFirstName{"The"}, SysopLastName{"Sysop"};
  uint16_t MaxMinutes = 999;
  PString<80> DropFilePath;
  PString<2> ControlFileSuffix;

  // Display
  bool ColorDisplay = true;
  bool LocalScreenOff = false;
  bool StatusLineOn = true;
  uint8_t StatusForeground = Colour::LightGrey, StatusBackground = Colour::Blue;
  uint8_t CurrentForeground = Colour::LightGrey, CurrentBackground = Colour::Black;
  uint8_t LastLocalForeground = Colour::LightGrey, LastLocalBackground = Colour::Black;
  uint8_t ScreenRows = 25;

  // Interaction state
  bool LastKeyRemote = false;
  bool ChatOccurred = false;
  ::MultitaskerKind MultitaskerKind = ::MultitaskerKind::None;
};
extern DoorSessionState DoorSession;

// Every field at its default (above), before the switches and the control
// file are read; the multitasker detected at load is kept.
void DoorSessionDefaults();

constexpr const char* kProgramName = "Quiz Almanac v1.1";
constexpr const char* kLockFileName = "QUIZALMA.";
