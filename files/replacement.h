#pragma once
// Replacing a whole file: the one routine of every writer of every program,
// each step giving its DOS error (file_replace.h ends the program on one).
// The new file is made beside the live one with O_CREAT|O_EXCL|O_NOFOLLOW
// (what was left at its name removed first, never followed), written,
// committed to disk, given the old file's mode (and owner and group where
// the process may) and renamed over it: a crash leaves the old file or the
// new one, never a cut one, and nothing is written through a link planted at
// the new file's name. A live name that is a symbolic link is replaced at the
// link's target, so files shared through links stay shared, but only when
// the link belongs to the process's user or to the directory's owner;
// otherwise the replacement is access denied (5) and nothing is touched.
// The new file's name is fixed, so a new file left by a kill is removed by
// the next replacement of the same file, and nodes that replace one shared
// file do it under a common lock.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos_files.h"

// The new file's name: the file's full name plus ".NEW", so that two files
// of one base name ("QUIZALMA.DAT", "QUIZALMA.CMP") never share one.
std::string ReplacementName(std::string_view name);

// name is a DOS name; temporaryName (a name without folder) names the new
// file when it is not the last part of ReplacementName(name). 0 or the DOS
// error; on an error the live file is as it was and no new file is left.
int TryReplaceFile(std::string_view name, const uint8_t* data, size_t size,
                   std::string_view temporaryName = {});
// The same for a command-line tool's host path, taken as written (no DOS
// name mapping), new file "NAME.NEW"; new files that earlier versions left
// beside it under random names ("NAME.XXXXXX") are removed too.
int TryReplaceHostFile(const std::string& path, std::string_view bytes);

// The replacement in steps, for several files replaced as one: the new file
// of name written and committed to disk, or found where it waits (written by
// this run or by one that was killed).
int TryWriteReplacement(std::string_view name, const uint8_t* data, size_t size);
int TryLocateReplacement(std::string_view name, DosReplacement* replacement);
