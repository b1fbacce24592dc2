#pragma once
// The whole door layer back to its state before start-up: the session record
// and the state each door module keeps for itself (program start; tests).

void DoorReset();
