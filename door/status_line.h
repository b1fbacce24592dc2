#pragma once
// The sysop's status line on row 25 of the local screen, the time limit, and
// the hot keys F1-F10.
#include <cstdint>

// Redraws or updates the status line and ends the call when no whole minute
// is left. Called from the key wait while the status line is on.
void StatusRefresh();
// Help line down, the whole line drawn at the next refresh (start-up).
void StatusLineReset();
// A key wait runs whose status line does not show what a refresh would show
// now (new minutes, or the user line back after the help): the wait's time
// slices must not block until it is refreshed.
bool StatusRefreshDue();
// The time limit of every wait, the status line shown or not: no whole
// minute left (DoorTimeOver) ends the call for time.
void EndCallWhenTimeOver();
// For waits that read no key: ends the call at once when the caller has hung
// up or no whole minute is left, as the key wait does.
void EndCallWhenOver();
// Runs the hot key for F1-F10 (1-10). Returns the key the wait is to deliver:
// 0 for none, 3 after the chat.
uint8_t StatusHotKey(int functionKey);
