#pragma once
// Door start-up and every way the door ends.
#include <string>
#include <string_view>

void DoorStart(std::string_view controlFileName);
// The normal end of the door chosen by the game: the door exit handler runs,
// then the program ends with the code.
[[noreturn]] void DoorEnd(int exitCode);
// The caller's carrier is gone: local message, lock file removed, exit code 0.
[[noreturn]] void DoorCarrierLost();
// A fatal door error: two bells, "ERROR: " and the message, a line end, two
// bells and 2 s pause on the local screen, then exit code 0.
[[noreturn]] void DoorFatalError(std::string_view message);
// Deletes the game's lock file "QUIZALMA." when it exists.
void DoorDeleteLockFile();
bool DoorLockFileExists();

// The program's command-line parameter (1 the first), empty past the end.
std::string DoorParamStr(int index);
// Ctrl-C and Ctrl-Break on the local keyboard become ordinary keys, and the
// system's own break checking is off.
void DoorBreakCheckingOff();
