#include "door/session.h"

DoorSessionState DoorSession;

void DoorSessionReset() { DoorSession = DoorSessionState{}; }
