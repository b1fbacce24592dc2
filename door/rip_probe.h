#pragma once
// DoorStart: true when the caller's terminal answers as RIP.
bool RipProbe();
