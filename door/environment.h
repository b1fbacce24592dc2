#pragma once
// The multitasker the door runs under and its way of giving up a time slice.
#include <cstdint>

// At load, before DoorStart: sets DoorSession.MultitaskerKind.
void DetectMultitasker();
const char* MultitaskerName(uint8_t kind);
void GiveUpTimeSlice();
// DoorStart: the DESQview-aware flag.
void DetectDesqview();
