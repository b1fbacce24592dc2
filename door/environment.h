#pragma once
// The multitasker the door runs under and its way of giving up a time slice.
#include <cstdint>

#include "common/idle_poll_counter.h"
#include "door/session.h"

// At load, before DoorStart: sets DoorSession.MultitaskerKind.
void DetectMultitasker();
const char* MultitaskerName(MultitaskerKind kind);
void GiveUpTimeSlice();
// A poll of a wait loop found nothing: every 100th gives up a time slice.
void IdlePollMissed(IdlePollCounter& polls);
// DoorStart: the DESQview-aware flag.
void DetectDesqview();
bool DesqviewAware();
// No DESQview answer taken yet (program start; tests).
void DoorEnvironmentReset();
