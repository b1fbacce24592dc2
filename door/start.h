#pragma once
// Door start-up: the command line, the configuration and the drop file read,
// the line opened, the caller's terminal probed.
#include <string>
#include <string_view>

void DoorStart(std::string_view controlFileName);
// The status line and the hot keys F1-F10 in every key wait of the console
// (DoorStart does it first).
void DoorInstallSysopKeys();
// The caller's line has been opened (and is closed by the exit handler).
bool DoorPortOpen();
// A line opened by other means than DoorStart, to be closed the same way.
void DoorMarkPortOpen();
// No line open, text mode 3 remembered (program start; tests).
void DoorStartReset();
// The program's command-line parameter (1 the first), empty past the end.
std::string DoorParamStr(int index);
// Ctrl-C and Ctrl-Break on the local keyboard become ordinary keys, and the
// system's own break checking is off.
void DoorBreakCheckingOff();
