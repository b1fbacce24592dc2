#pragma once
// Several files replaced as one step, so that a crash anywhere leaves either
// all of them old or, once recovered, all of them new. Every new file is
// written beside its file (WriteReplacement) and committed to disk, then a
// commit marker is created, then the files are renamed and the marker is
// removed. After a crash, RecoverFileGroup finishes the renames when it finds
// the marker and discards the new files when it does not. The caller
// serialises writers and recovery (the nodes' shared lock).
#include <cstddef>
#include <cstdint>
#include <string_view>

struct FileGroupMember {
  std::string_view name;
  const uint8_t* data;
  size_t size;
};

void ReplaceFileGroup(const FileGroupMember* files, size_t count, std::string_view markerName);

enum class FileGroupRecovery { Nothing, Finished, Undone };
FileGroupRecovery RecoverFileGroup(const std::string_view* names, size_t count, std::string_view markerName);
