#pragma once
// The sysop's chat with the caller on rows 19-24 of the door window, run from
// the F2 hot key until ESC. Sets DoorSession.ChatOccurred.

void SysopChat();
// The game has drawn its screen again after the chat: ChatOccurred cleared,
// so that F2 starts a chat again.
void DoorChatHandled();
