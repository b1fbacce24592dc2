/*
 * Takes a player's records out of the player file, or finds the names nearest to one that is not
 * there. A first scan reads only the names and marks the matching records; only when something
 * matched are the whole records read, closed up in memory and written back.
 */
#include "tools/scores/player_removal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "files/record_file.h"
#include "common/text.h"
#include "game/data_files.h"
#include "game/player_scan.h"
#include "game/records.h"

namespace {

constexpr size_t kClosestShown = 3;

}  // namespace

// Keeps a single row of the edit table: before row[j] is overwritten it holds the value above, and
// diagonal holds the one above and to the left. "ANN" against "ANNA" gives 1, one insertion.
int EditDistance(std::string_view a, std::string_view b) {
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = int(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = int(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

PlayerRemoval RemovePlayer(std::string_view name) {
  const std::string wanted = UpperCase(name);
  PlayerRemoval result;
  DataFilesLock lock;
  RecordFile file;
  RecordFileOpenForReading(file, kPlayerFileName, kPlayerRecordSize);
  const int count = RecordFileCount(file);
  std::vector<char> keep(size_t(count), 1);
  struct Near {
    int distance;
    std::string name;
  };
  std::vector<Near> near;
  ScanPlayers(file, kPlayerNameField, [&](int r, const PlayerRecord& player) {
    if (PlayerRecordNameIs(player, wanted)) {
      keep[size_t(r)] = 0;
      ++result.removed;
    } else {
      const std::string other = PlayerRecordName(player);
      near.push_back({EditDistance(UpperCase(other), wanted), other});
    }
    return true;
  });
  if (result.removed == 0) {
    // The stable sort leaves names of equal distance in file order.
    std::stable_sort(near.begin(), near.end(),
                     [](const Near& a, const Near& b) { return a.distance < b.distance; });
    for (size_t i = 0; i < near.size() && i < kClosestShown; ++i) result.closest.push_back(near[i].name);
    return result;
  }
  std::vector<uint8_t> records(size_t(count) * kPlayerRecordSize);
  if (count > 0) RecordFileReadRun(file, 0, count, records.data());
  RecordFileClose(file);
  size_t kept = 0;
  for (int r = 0; r < count; ++r) {
    if (!keep[size_t(r)]) continue;
    // kept never passes r, so a move cannot overwrite a record still to be looked at. With four
    // records and record 1 removed, 2 moves to 1, 3 moves to 2, and kept ends at 3.
    if (kept != size_t(r))
      std::memmove(records.data() + kept * kPlayerRecordSize, records.data() + size_t(r) * kPlayerRecordSize,
                   kPlayerRecordSize);
    ++kept;
  }
  ReplaceFile(kPlayerFileName, records.data(), kept * kPlayerRecordSize);
  return result;
}
