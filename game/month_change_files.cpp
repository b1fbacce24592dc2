#include "game/month_change_files.h"

#include "common/io_error.h"
#include "common/record_file.h"
#include "door/console.h"
#include "door/exits.h"
#include "door/local_output.h"
#include "game/data_files.h"
#include "pc/dos_files.h"

namespace {

constexpr const char* kMonthFiles[] = {kChampionsFileName, kPlayerFileName, kMonthLogFileName};

void CreateCommitMarker() {
  int handle = -1;
  CheckIo(DosCreate(kMonthCommitFileName, &handle), kMonthCommitFileName);
  int error = DosCommit(handle);
  int closeError = DosClose(handle);
  CheckIo(error != 0 ? error : closeError, kMonthCommitFileName);
}

// Renames what is still to be renamed; safe to repeat after any interruption.
void FinishReplacement() {
  for (const char* name : kMonthFiles)
    if (DosFileExists(ReplacementName(name))) CommitReplacement(name);
  CheckIo(DosErase(kMonthCommitFileName), kMonthCommitFileName);
}

enum class Recovery { Nothing, Finished, Undone };

Recovery RecoverReplacement() {
  if (DosFileExists(kMonthCommitFileName)) {
    FinishReplacement();
    return Recovery::Finished;
  }
  Recovery done = Recovery::Nothing;
  for (const char* name : kMonthFiles) {
    const std::string temporary = ReplacementName(name);
    if (!DosFileExists(temporary)) continue;
    CheckIo(DosErase(temporary), temporary);
    done = Recovery::Undone;
  }
  return done;
}

}  // namespace

void ReplaceMonthFiles(const ChampionsRecord& champions, const MonthLogRecord& log) {
  WriteReplacement(kChampionsFileName, champions.bytes, sizeof champions.bytes);
  WriteReplacement(kPlayerFileName, nullptr, 0);
  WriteReplacement(kMonthLogFileName, log.bytes, sizeof log.bytes);
  CreateCommitMarker();
  FinishReplacement();
}

void RecoverMonthChange() {
  const Recovery recovery = RecoverReplacement();
  if (!DoorLockFileExists()) return;
  DoorDeleteLockFile();
  LocalWriteLn();  // on a line of its own below any message screen
  LocalWriteLn(recovery == Recovery::Finished
                   ? "A node ended during the monthly maintenance; its work was completed."
                   : "A node ended during the monthly maintenance; it is run again.");
}
