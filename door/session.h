#pragma once
// DoorSession: the door layer's one record of the call in progress, filled by
// the start-up from the command line, the configuration file and the drop file.
#include <cstdint>
#include <string>

#include "common/pstring.h"

struct WallClockTime {
  int16_t hour = 0, minute = 0, second = 0;
};

struct DoorSessionState {
  // Caller
  PString<30> UserFirstName, UserLastName;
  int16_t MinutesAllowed = 0;
  int16_t TimeAdjust = 0;
  WallClockTime StartTime;
  uint8_t GraphicsMode = 1;  // 1 plain, 2 (as 1), 3 ANSI, 5 RIP

  // Line
  bool LocalMode = false;
  uint8_t ComPort = 0;
  uint32_t BaudRate = 0;
  uint32_t LockedBaud = 0;
  uint8_t NodeNumber = 1;
  bool UseFossil = false;

  // BBS
  uint8_t BbsType = 1;
  PString<80> BbsName;
  PString<40> SysopFirstName, SysopLastName;
  uint16_t MaxMinutes = 999;
  PString<80> DropFilePath;
  PString<2> ControlFileSuffix;
  PString<80> PauseCode;
  bool DorinfoGraphicsShift = false;  // COLOR1, always on for QUICK

  // Switches that act after the file is read
  bool LocalLogonSwitch = false;  // /L
  bool RipSwitch = false;         // /R
  bool KeepNetworkKind = false;   // /W

  // Display
  bool ColorDisplay = true;
  bool LocalScreenOff = false;
  bool StatusLineOn = true;
  uint8_t StatusForeground = 7, StatusBackground = 1;
  uint8_t CurrentForeground = 7, CurrentBackground = 0;
  uint8_t LastLocalForeground = 7, LastLocalBackground = 0;
  uint8_t ScreenRows = 25;

  // Interaction state
  bool LastKeyRemote = false;
  bool ChatOccurred = false;
  uint8_t MultitaskerKind = 0;
  bool DesqviewAware = false;

  // Start-up and shutdown
  uint16_t StartTextMode = 3;
  bool PortOpen = false;
  bool StatusHelpShown = false;
  bool StatusRedraw = true;
  // Local-only text of the current line not yet copied to the host's log.
  PString<255> PendingLogLine;
};
extern DoorSessionState DoorSession;

// Back to the state before start-up (every program start; tests).
void DoorSessionReset();

constexpr const char* kProgramName = "Quiz Almanac v1.1";
constexpr const char* kLockFileName = "QUIZALMA.";
