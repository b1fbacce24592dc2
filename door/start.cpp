/*
 * Takes the door from program start to a caller ready to play, and undoes its changes at exit.
 * DoorStart works in a fixed order: exit handler, control file, drop file, line, caller's name,
 * terminal probe, colours. DoorSession carries the results from one step to the next, while
 * portOpen and startTextMode tell the exit handler what to close and restore, so the handler is
 * installed before a line is opened.
 */
#include "door/start.h"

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
// The local screen's text mode when the program started, put back at the end.
uint16_t startTextMode = 3;
bool portOpen = false;

// Clearing portOpen after the close keeps a second run from closing the line again. The previous
// handler is put back last, once the door's own work is done.
void DoorExitHandler() {
  if (!DoorSession.LocalMode && portOpen) {
    SerialFlush();
    // A FOSSIL driver used as the sysop left it stays as it was.
    if (!SerialState.xFossil) SerialClose(DoorSession.ComPort);
    portOpen = false;
  }
  if (ScreenTextMode() != startTextMode) ScreenSetTextMode(startTextMode);
  // The program may end while the cursor is hidden: a status line drawing hides it, and with the
  // local screen off it stays hidden afterwards.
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
  startTextMode = ScreenTextMode();
  ClearLocalScreenToDoorWindow();
  portOpen = false;

  previousExitProc = PcGetExitProc();
  PcSetExitProc(DoorExitHandler);
  StatusLineReset();

  // The session's defaults are set by the reading of the control file.
  PortTable ports{};
  // The table is copied out, handed to the control file's reading, and stored back before
  // SerialOpen, so the line opens with the configured ports.
  SerialGetPortTable(ports);
  const ControlSettings settings = ReadControlFile(controlFileName, ports);
  if (settings.xFossil) SerialSetXFossil(true);

  ClearLocalScreenToDoorWindow();
  LocalSetColors(Colour::LightGrey, Colour::Black);

  // Taken only now because reading the control file puts the session back to its defaults, which
  // would wipe an earlier start time.
  DosTime now = ClockGetTime();
  DoorSession.StartTime = {now.hour, now.minute, now.second};
  DoorIdleDeadlinesInstall(StatusRefreshDue);

  ReadDropFile(settings.dorinfoGraphicsShift);
  SerialSetPortTable(ports);

  if (!DoorSession.LocalMode) {
    if (DoorSession.UseFossil)
      SerialUseFossil();
    else
      SerialUseUart();
    SerialOpen(DoorSession.ComPort);
    // A locked rate of 0 means none: locked 38400 with a caller at 2400 sets 38400, locked 0 sets
    // 2400.
    SerialSetBaud(DoorSession.LockedBaud != 0 ? DoorSession.LockedBaud : DoorSession.BaudRate);
    portOpen = true;
  }
  DoorLogStart();

  DoorTakeCallerName(portOpen);

  if (DoorSession.UseFossil && !DoorSession.LocalMode && !SerialState.opened) {
    LocalWriteLn();
    LocalWriteLn("Fossil was not initialized properly! You should change to INTERNAL");
    LocalWriteLn("communications routines.");
    DoorDelay(1500);
  }

  // The switch counts only in local mode, where RipProbe returns false without asking. A remote
  // caller is probed unless the drop file already gave RIP.
  if (settings.ripSwitch && DoorSession.LocalMode) DoorSession.GraphicsMode = GraphicsMode::Rip;
  if (DoorSession.GraphicsMode != GraphicsMode::Rip && RipProbe())
    DoorSession.GraphicsMode = GraphicsMode::Rip;

  DetectDesqview();

  DoorSession.CurrentForeground = Colour::LightGrey;
  DoorSession.CurrentBackground = Colour::Black;
  if (DoorSession.GraphicsMode == GraphicsMode::Ansi) {
    DoorSetForeground(DoorSession.StatusForeground);
    DoorSetBackground(DoorSession.StatusBackground);
  }

  DoorSession.TimeAdjust = 0;

  if (!settings.keepNetworkKind && DoorSession.MultitaskerKind == MultitaskerKind::DosNetwork)
    DoorSession.MultitaskerKind = MultitaskerKind::Dos5;
  DoorSetColors(Colour::Green, Colour::Black);
  LocalWriteLn(MultitaskerName(DoorSession.MultitaskerKind));
  // Start-up has nothing to wait for: the slice ends as soon as it is given.
  GiveUpTimeSliceWithin(0);
}

bool DoorPortOpen() { return portOpen; }

// DoorExitHandler closes DoorSession.ComPort, so that field must name the opened line, and
// LocalMode must be clear.
void DoorMarkPortOpen() { portOpen = true; }

void DoorStartReset() {
  startTextMode = 3;
  portOpen = false;
}

std::string DoorParamStr(int index) { return index <= PcParamCount() ? PcParamStr(index) : std::string(); }

void DoorBreakCheckingOff() {
  KeyboardSetBreakChecking(false);
  Registers regs;
  regs.ax = 0x3301;  // set Ctrl-Break checking, DL = 0: off
  regs.dx = 0;
  MsDos(regs);
}
