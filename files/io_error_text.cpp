/*
 * Words a DOS error number from a single table of reasons, which the short and the long text both
 * consult and so cannot disagree on.
 */
#include "files/io_error_text.h"

#include "pc/dos_files.h"

namespace {
// Null marks a number without a reason here; both callers test for it before using the text.
const char* ReasonOf(int dosError) {
  switch (dosError) {
    case DosError::FileNotFound: return "file not found";
    case DosError::PathNotFound: return "path not found";
    case DosError::TooManyOpenFiles: return "too many open files";
    case DosError::AccessDenied: return "access denied";
    case DosError::FileExists: return "file exists";
    case DosError::DiskRead: return "disk read error";
    case DosError::DiskWrite: return "disk write error";
    case DosError::FileNotOpen: return "file not open";
    case DosError::InvalidNumericFormat: return "invalid numeric format";
    default: return nullptr;
  }
}
}  // namespace

std::string IoErrorReason(int dosError) {
  const char* reason = ReasonOf(dosError);
  return reason ? reason : "I/O error " + std::to_string(dosError);
}

// With neither a known reason nor a file name, the text is just "I/O error N".
std::string IoErrorText(int dosError, std::string_view fileName) {
  std::string text = "I/O error " + std::to_string(dosError);
  if (const char* reason = ReasonOf(dosError)) {
    text += ": ";
    text += reason;
  }
  if (!fileName.empty()) {
    text += " (";
    text += fileName;
    text += ")";
  }
  return text;
}
