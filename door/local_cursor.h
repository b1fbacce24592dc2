#pragma once
// Hiding and showing the local cursor through the video BIOS.

void HideLocalCursor();
void ShowLocalCursor();  // the adapter's normal shape: the two bottom scan lines
