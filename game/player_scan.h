#pragma once
// The player file read front to back, for the operations that look at every
// player (ranking, finding a player by name). A scan reads only the fields
// its visitor looks at: copying the whole file would cost far more than the
// little the visitors do with each record.
#include <functional>

#include "files/record_file.h"
#include "game/records.h"

// Calls visit with each record of an open player file and its number, in
// file order, until visit returns false. Returns the number of the record
// visit stopped at, or the record count when it never did. Only the given
// fields of the record visit sees are read from the file (the rest of it is
// zeros), and the record is valid only during the call.
int ScanPlayers(RecordFile& file, PlayerFields fields,
                const std::function<bool(int, const PlayerRecord&)>& visit);
