#pragma once
// The sysop's chat with the caller on rows 19-24 of the door window, run from
// the F2 hot key until ESC. Sets DoorSession.ChatOccurred.

void SysopChat();
