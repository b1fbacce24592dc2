#pragma once
// The multitasker the door runs under, its time slice, and the RIP probe.
#include <cstdint>

// At load, before DoorStart: sets DoorSession.MultitaskerKind.
void DetectMultitasker();
const char* MultitaskerName(uint8_t kind);
void GiveUpTimeSlice();
// DoorStart: the DESQview-aware flag.
void DetectDesqview();
// DoorStart: true when the caller's terminal answers as RIP.
bool RipProbe();
