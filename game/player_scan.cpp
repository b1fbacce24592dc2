#include "game/player_scan.h"

#include <algorithm>
#include <vector>

namespace {

// About 128 KiB a read, as a plain file copy reads: large enough that the
// calls cost nothing beside the copying, small enough to stay in the cache.
constexpr int kRecordsPerRead = int(128 * 1024 / kPlayerRecordSize) + 1;

}  // namespace

int ScanPlayers(RecordFile& file, const std::function<bool(int, const PlayerRecord&)>& visit) {
  const int count = RecordFileCount(file);
  std::vector<PlayerRecord> run(size_t(std::min(count, kRecordsPerRead)));
  for (int first = 0; first < count; first += kRecordsPerRead) {
    const int n = std::min(kRecordsPerRead, count - first);
    RecordFileReadRun(file, first, n, reinterpret_cast<uint8_t*>(run.data()));
    for (int i = 0; i < n; ++i) {
      if (!visit(first + i, run[size_t(i)])) return first + i;
    }
  }
  return count;
}
