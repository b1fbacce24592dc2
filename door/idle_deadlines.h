#pragma once
// The moments at which a door waiting for its caller must run again although
// nothing arrived, given to the PC's idle wait: the next whole minute of the
// caller's time (the minutes shown and the time limit change only then), a
// status line that does not yet show what it should, a time limit not yet
// enforced, the moment a caller's key sequence held back expires, and the
// end of a short time slice.

// Registers the door's deadlines with the idle wait, no short wait pending
// (start-up). The status line is refreshed only by a key wait, a thousand
// polls apart: while refreshDue is true the wait's time slices
// do not block.
void DoorIdleDeadlinesInstall(bool (*refreshDue)());
// A time slice that lasts no longer than a DOS time slice does on a busy
// machine (50 ms), for the pauses of the eject.
void GiveUpShortTimeSlice();
// A time slice that lasts no longer than the given milliseconds (0 or less:
// it only looks for input), for pauses with a deadline of their own: those of
// start-up and of the RIP probe.
void GiveUpTimeSliceWithin(int milliseconds);
// The idle waits of the next milliseconds end when they are over at the
// latest.
void DoorLimitIdleWaits(int milliseconds);
// In how many milliseconds from now the door next needs to run.
int DoorMillisecondsToDeadline();
