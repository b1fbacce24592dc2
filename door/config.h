#pragma once
// The command-line switches and the control file's keyword lines.
#include <string>
#include <string_view>

#include "serial/serial.h"

// Applies the switches, then the control file, then /L, into DoorSession and
// the port table.
void ReadControlFile(std::string_view controlFileName, PortTable& ports);
