#pragma once
// The month's maintenance replaces the champions, player and month-log files
// as one step: every new file is written and committed first, then a commit
// marker is created, then the files are renamed and the marker removed. A
// node that ends anywhere in between leaves either no marker (the new files
// are discarded, the old month stands and is maintained again) or the marker
// (the renames are finished). Both run under the data files' lock.
#include "game/records.h"

constexpr const char* kMonthCommitFileName = "QUIZALMA.MNT";

void ReplaceMonthFiles(const ChampionsRecord& champions, const MonthLogRecord& log);

// Finishes or undoes a replacement that a node left unfinished, and removes
// a maintenance lock file whose node is gone (while the data files' lock is
// held, a live maintenance cannot be under way), saying so on the local
// screen. Called under the data files' lock.
void RecoverMonthChange();
