#pragma once
// The BBS drop files, chosen by BbsType, and the local logon.

// The drop file of DoorSession.BbsType into the session; DORINFO's graphics
// number shifted up one more when the configuration says COLOR1.
void ReadDropFile(bool dorinfoGraphicsShift);
