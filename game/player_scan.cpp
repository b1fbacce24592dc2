/*
 * Scans player records by loading one byte range of each into a reused, zeroed record; visitors
 * see zeros elsewhere.
 */
#include "game/player_scan.h"

#include <cstring>

int ScanPlayers(RecordFile& file, PlayerFields fields,
                const std::function<bool(int, const PlayerRecord&)>& visit) {
  PlayerRecord player{};
  return RecordFileVisitSlices(file, fields.offset, fields.length, [&](int r, const uint8_t* slice) {
    std::memcpy(player.bytes + fields.offset, slice, fields.length);
    return visit(r, player);
  });
}
