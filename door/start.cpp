#include "door/start.h"

#include "common/text.h"
#include "door/caller_name.h"
#include "door/config.h"
#include "door/console.h"
#include "door/door_log.h"
#include "door/dropfile.h"
#include "door/environment.h"
#include "door/idle_deadlines.h"
#include "door/local_cursor.h"
#include "door/local_output.h"
#include "door/rip_probe.h"
#include "door/session.h"
#include "door/status_line.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "pc/text_screen.h"
#include "serial/serial.h"

namespace {

// The exit handler that was installed before the door's own.
ExitProc previousExitProc = nullptr;

void DoorExitHandler() {
  if (!DoorSession.LocalMode && DoorSession.PortOpen) {
    SerialFlush();
    // A FOSSIL driver used as the sysop left it stays as it was.
    if (!SerialState.xFossil) SerialClose(DoorSession.ComPort);
    DoorSession.PortOpen = false;
  }
  if (ScreenTextMode() != DoorSession.StartTextMode) ScreenSetTextMode(DoorSession.StartTextMode);
  ShowLocalCursor();
  PcSetExitProc(previousExitProc);
}

void ClearLocalScreenToDoorWindow() {
  ScreenClrScr();
  ScreenWindow(1, 1, kScreenColumns, 24);
}

}  // namespace

void DoorInstallSysopKeys() {
  DoorSetKeyWaitHooks(StatusRefresh, EndCallWhenTimeOver, StatusHotKey);
}

void DoorStart(std::string_view controlFileName) {
  DoorInstallSysopKeys();
  DoorSession.StartTextMode = ScreenTextMode();

  DoorSession.ScreenRows = 25;
  DoorSession.StatusHelpShown = false;
  DoorSession.ChatOccurred = false;
  ClearLocalScreenToDoorWindow();

  DoorSession.NodeNumber = 1;
  DoorSession.StatusForeground = 7;
  DoorSession.StatusBackground = 1;
  DoorSession.ComPort = 0;
  DoorSession.RipSwitch = false;
  DoorSession.PortOpen = false;

  previousExitProc = PcGetExitProc();
  PcSetExitProc(DoorExitHandler);
  DoorSession.StatusRedraw = true;

  PortTable ports{};
  SerialGetPortTable(ports);
  ReadControlFile(controlFileName, ports);

  ClearLocalScreenToDoorWindow();
  LocalSetColors(Colour::LightGrey, Colour::Black);

  DosTime now = ClockGetTime();
  DoorSession.StartTime = {now.hour, now.minute, now.second};
  DoorIdleDeadlinesInstall();

  ReadDropFile();
  SerialSetPortTable(ports);

  if (!DoorSession.LocalMode) {
    if (DoorSession.UseFossil)
      SerialUseFossil();
    else
      SerialUseUart();
    SerialOpen(DoorSession.ComPort);
    SerialSetBaud(DoorSession.LockedBaud != 0 ? DoorSession.LockedBaud : DoorSession.BaudRate);
    DoorSession.PortOpen = true;
  }
  DoorLogStart();

  DoorTakeCallerName();

  if (DoorSession.UseFossil && !DoorSession.LocalMode && !SerialState.opened) {
    LocalWriteLn();
    LocalWriteLn("Fossil was not initialized properly! You should change to INTERNAL");
    LocalWriteLn("communications routines.");
    DoorDelay(1500);
  }

  if (DoorSession.RipSwitch && DoorSession.LocalMode) DoorSession.GraphicsMode = GraphicsMode::Rip;
  if (DoorSession.GraphicsMode != GraphicsMode::Rip && RipProbe())
    DoorSession.GraphicsMode = GraphicsMode::Rip;

  DetectDesqview();

  DoorSession.CurrentForeground = 7;
  DoorSession.CurrentBackground = 0;
  if (DoorSession.GraphicsMode == GraphicsMode::Ansi) {
    DoorSetForeground(DoorSession.StatusForeground);
    DoorSetBackground(DoorSession.StatusBackground);
  }

  DoorSession.TimeAdjust = 0;

  DoorSession.UserFirstName = UpperCase(DoorSession.UserFirstName);
  DoorSession.UserLastName = UpperCase(DoorSession.UserLastName);
  if (DoorSession.NodeNumber == 0) DoorSession.NodeNumber = 1;

  if (!DoorSession.KeepNetworkKind && DoorSession.MultitaskerKind == MultitaskerKind::DosNetwork)
    DoorSession.MultitaskerKind = MultitaskerKind::Dos5;
  DoorSetColors(Colour::Green, Colour::Black);
  LocalWriteLn(MultitaskerName(DoorSession.MultitaskerKind));
  GiveUpShortTimeSlice();
}

std::string DoorParamStr(int index) { return index <= PcParamCount() ? PcParamStr(index) : std::string(); }

void DoorBreakCheckingOff() {
  KeyboardSetBreakChecking(false);
  Registers regs;
  regs.ax = 0x3301;  // set Ctrl-Break checking, DL = 0: off
  regs.dx = 0;
  MsDos(regs);
}
