#pragma once
// The BBS drop files, chosen by BbsType, and the local logon.
#include <string>
#include <string_view>

#include "door/dropfile_readers.h"
#include "door/session.h"

// The drop file of DoorSession.BbsType into the session; DORINFO's graphics
// number shifted up one more when the configuration says COLOR1.
void ReadDropFile(bool dorinfoGraphicsShift);
// The drop file's name in the configured drop-file directory.
std::string DropFileName(std::string_view fileName);
// The file the board type's reader reads (DORINFOn.DEF by the node's decimal
// number); empty for the local logon.
std::string DropFileNameOf(BbsType type, uint8_t node);
// The fields the drop file of a board type gives, from the file's contents
// (PCBOARD.SYS: its first 128 bytes); no file, notice or session involved.
// The local logon's type gives none.
DropFileFields DropFileRead(BbsType type, std::string_view contents, const DropFileSettings& settings);
// The fields given into DoorSession; a line endpoint named becomes the
// default of the caller's port.
void DropFileFillSession(const DropFileFields& fields);
