#pragma once
// The command-line switches and the control file's keyword lines.
#include <string>
#include <string_view>

#include "door/session.h"
#include "serial/serial.h"

// Applies the switches, then the control file, then /L, into DoorSession and
// the port table.
void ReadControlFile(std::string_view controlFileName, PortTable& ports);

// The configuration's word for a board type ("DOORSYS"), and every word the
// door knows, separated by blanks.
std::string BbsTypeKeyword(BbsType type);
std::string BbsTypeKeywords();
