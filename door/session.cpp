/*
 * Resets the shared call record, carrying one detected value across the assignment.
 */
#include "door/session.h"

DoorSessionState DoorSession;

void DoorSessionDefaults() {
  const ::MultitaskerKind detected = DoorSession.MultitaskerKind;
  DoorSession = DoorSessionState{};
  DoorSession.MultitaskerKind = detected;
}
