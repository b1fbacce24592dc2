#pragma once
// Replacing a whole file as the DOS programs do it: the steps of
// replacement.h, any error the fatal input/output error, naming the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/replacement.h"  // ReplacementName, TryReplaceFile, TryReplaceHostFile

void ReplaceFile(std::string_view name, const uint8_t* data, size_t size,
                 std::string_view temporaryName = {});

// The replacement in steps, for several files replaced as one. A new file
// written and committed to disk.
void WriteReplacement(std::string_view name, const uint8_t* data, size_t size);
// A new file of name (written by this run or by one that was killed) waits
// to be renamed over it.
bool ReplacementPending(std::string_view name);
// Renames it over the file; a new file that cannot be renamed stays, so
// that a replacement of several files can still be finished later.
void CommitReplacement(std::string_view name);
// Removes it, when it is there.
void DiscardReplacement(std::string_view name);
