/*
 * Swaps in the new month's champions and log records together with an emptied player file, and at
 * recovery settles a swap that was cut short, using one commit marker name for both.
 */
#include "game/month_change_files.h"

#include <iterator>
#include <string_view>

#include "files/file_group_replace.h"
#include "door/exits.h"
#include "door/local_output.h"
#include "game/data_files.h"

namespace {
constexpr std::string_view kMonthFiles[] = {kChampionsFileName, kPlayerFileName, kMonthLogFileName};
}  // namespace

void ReplaceMonthFiles(const ChampionsRecord& champions, const MonthLogRecord& log) {
  // The null pointer and zero length give the player file no content, so the new month begins
  // without player records.
  const FileGroupMember files[] = {{kChampionsFileName, champions.bytes, sizeof champions.bytes},
                                   {kPlayerFileName, nullptr, 0},
                                   {kMonthLogFileName, log.bytes, sizeof log.bytes}};
  ReplaceFileGroup(files, std::size(files), kMonthCommitFileName);
}

void RecoverMonthChange() {
  // Recovery comes before the lock file test, so an unfinished swap is settled even when no lock
  // file remains.
  const FileGroupRecovery recovery = RecoverFileGroup(kMonthFiles, std::size(kMonthFiles), kMonthCommitFileName);
  if (!DoorLockFileExists()) return;
  DoorDeleteLockFile();
  LocalWriteLn();  // on a line of its own below any message screen
  LocalWriteLn(recovery == FileGroupRecovery::Finished
                   ? "A node ended during the monthly maintenance; its work was completed."
                   : "A node ended during the monthly maintenance; it is run again.");
}
