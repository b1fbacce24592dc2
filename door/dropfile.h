#pragma once
// The BBS drop files, chosen by BbsType, and the local logon.
#include <string>
#include <string_view>

// The drop file of DoorSession.BbsType into the session; DORINFO's graphics
// number shifted up one more when the configuration says COLOR1.
void ReadDropFile(bool dorinfoGraphicsShift);
// The drop file's name in the configured drop-file directory.
std::string DropFileName(std::string_view fileName);
