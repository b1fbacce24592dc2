#include "files/file_group_replace.h"

#include <vector>

#include "files/file_replace.h"
#include "files/io_error.h"
#include "pc/dos_files.h"

namespace {

// Created through a new file of its own that is committed and renamed, so
// that the marker appears in one step and only with everything before it on
// the disk.
void CreateMarker(std::string_view markerName) { ReplaceFile(markerName, nullptr, 0); }

// Renames what is still to be renamed; safe to repeat after any interruption.
void FinishGroup(const std::string_view* names, size_t count, std::string_view markerName) {
  for (size_t i = 0; i < count; ++i)
    if (ReplacementPending(names[i])) CommitReplacement(names[i]);
  CheckIo(DosErase(markerName), markerName);
}

}  // namespace

void ReplaceFileGroup(const FileGroupMember* files, size_t count, std::string_view markerName) {
  std::vector<std::string_view> names;
  for (size_t i = 0; i < count; ++i) {
    WriteReplacement(files[i].name, files[i].data, files[i].size);
    names.push_back(files[i].name);
  }
  CreateMarker(markerName);
  FinishGroup(names.data(), names.size(), markerName);
}

FileGroupRecovery RecoverFileGroup(const std::string_view* names, size_t count, std::string_view markerName) {
  // A marker whose own new file was not yet renamed was never created.
  if (ReplacementPending(markerName)) DiscardReplacement(markerName);
  if (DosFileExists(markerName)) {
    FinishGroup(names, count, markerName);
    return FileGroupRecovery::Finished;
  }
  FileGroupRecovery done = FileGroupRecovery::Nothing;
  for (size_t i = 0; i < count; ++i) {
    if (!ReplacementPending(names[i])) continue;
    DiscardReplacement(names[i]);
    done = FileGroupRecovery::Undone;
  }
  return done;
}
