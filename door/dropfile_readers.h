#pragma once
// The readers of the BBS drop files, one per format, and the local logon.
// Each fills the DoorSession fields its format supplies; a file that cannot
// be opened ends the program with the format's message.
#include <string>
#include <string_view>
#include <vector>

// The drop file's name in the configured drop-file directory.
std::string DropFileName(std::string_view fileName);
// The caller's name split in two (SplitName) into DoorSession.
void SetUserName(std::string_view text);
// The lines of a text drop file; the notice (when not empty) is written
// first, and a file that cannot be opened ends the program with the error.
std::vector<std::string> ReadDropLines(std::string_view fileName, std::string_view notice,
                                       std::string_view error);

void ReadDorinfo(bool graphicsShift);
void ReadChainTxt();
void ReadInfoBbs();
void ReadCallinfo();
void ReadDoorSys();
void ReadSfdoors();
void ReadJumper();
void ReadTribbs();
void ReadDoor32();
void ReadPcboardOld();
void ReadPcboardNew(bool ripFlag);
void LocalLogon();
