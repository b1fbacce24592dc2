/*
 * Defines the shared session record and resets it together with the caller's keys.
 */
#include "door/session.h"

#include "door/caller_keys.h"

DoorSessionState DoorSession;

void DoorSessionReset() {
  DoorSession = DoorSessionState{};
  CallerKeysReset();
}
