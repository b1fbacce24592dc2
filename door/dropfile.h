#pragma once
// The BBS drop files, chosen by BbsType, and the local logon.

void ReadDropFile();
