#pragma once
// The player file read front to back in large sequential reads, for the
// operations that look at every player (ranking, finding a player by name).
#include <functional>

#include "common/record_file.h"
#include "game/records.h"

// Calls visit with each record of an open player file and its number, in
// file order, until visit returns false. Returns the number of the record
// visit stopped at, or the record count when it never did. The record is
// valid only during the call.
int ScanPlayers(RecordFile& file, const std::function<bool(int, const PlayerRecord&)>& visit);
