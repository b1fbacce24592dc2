/*
 * Turns the error codes of the replacement steps into the fatal report, so a caller that gets
 * control back knows its step succeeded. The later steps find the new file again from the live
 * name alone, so nothing has to be kept between writing, renaming and discarding.
 */
#include "files/file_replace.h"

#include "files/io_error.h"

namespace {

DosReplacement Located(std::string_view name) {
  DosReplacement replacement;
  CheckIo(TryLocateReplacement(name, &replacement), name);
  return replacement;
}

}  // namespace

void ReplaceFile(std::string_view name, const uint8_t* data, size_t size,
                 std::string_view temporaryName) {
  CheckIo(TryReplaceFile(name, data, size, temporaryName), name);
}

// Errors name the file being replaced, the one the sysop knows.
void WriteReplacement(std::string_view name, const uint8_t* data, size_t size) {
  CheckIo(TryWriteReplacement(name, data, size), name);
}

bool ReplacementPending(std::string_view name) { return DosReplacementPending(Located(name)); }

void CommitReplacement(std::string_view name) { CheckIo(DosReplacementRename(Located(name)), name); }

void DiscardReplacement(std::string_view name) {
  DosReplacement replacement = Located(name);
  CheckIo(DosReplacementDiscard(&replacement), name);
}
