/*
 * Puts the session record back to its defaults, then has the door modules drop the state they keep
 * outside it.
 */
#include "door/door_reset.h"

#include "door/caller_keys.h"
#include "door/console.h"
#include "door/environment.h"
#include "door/local_output.h"
#include "door/session.h"
#include "door/start.h"
#include "door/status_line.h"

void DoorReset() {
  DoorSession = DoorSessionState{};
  CallerKeysReset();
  DoorConsoleReset();
  DoorEnvironmentReset();
  LocalOutputReset();
  StatusLineReset();
  DoorStartReset();
}
