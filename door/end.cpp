/*
 * Ends the program by handing the game's exit code to PcHalt.
 */
#include "door/end.h"

#include "pc/program.h"

void DoorEnd(int exitCode) { PcHalt(exitCode); }
