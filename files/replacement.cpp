#include "files/replacement.h"

namespace {

// The new file's name without its folder: it is made in the live file's
// directory, which a link may make another one.
std::string TemporaryOf(std::string_view name, std::string_view temporaryName) {
  if (!temporaryName.empty()) return std::string(temporaryName);
  const std::string full = ReplacementName(name);
  const size_t cut = full.find_last_of("\\/:");
  return cut == std::string::npos ? full : full.substr(cut + 1);
}

// The new file written and committed to disk (before the rename: else a
// power loss soon after could leave the name on a file whose data never
// reached the disk); on an error it is gone.
int WriteNew(const std::string& hostPath, const std::string& temporary, const uint8_t* data,
             size_t size, DosReplacement* replacement) {
  int error = DosReplacementCreate(hostPath, temporary, replacement);
  if (error == 0 && size != 0) error = DosWrite(replacement->handle, data, size);
  if (error == 0) error = DosReplacementClose(replacement);
  if (error != 0) DosReplacementDiscard(replacement);
  return error;
}

int Replace(const std::string& hostPath, const std::string& temporary, const uint8_t* data,
            size_t size) {
  DosReplacement replacement;
  int error = WriteNew(hostPath, temporary, data, size, &replacement);
  if (error == 0) error = DosReplacementRename(replacement);
  if (error != 0) DosReplacementDiscard(&replacement);
  return error;
}

}  // namespace

std::string ReplacementName(std::string_view name) {
  std::string temporary(name);
  if (!temporary.empty() && temporary.back() == '.') temporary.pop_back();
  return temporary + ".NEW";
}

int TryReplaceFile(std::string_view name, const uint8_t* data, size_t size,
                   std::string_view temporaryName) {
  return Replace(DosHostPath(name), TemporaryOf(name, temporaryName), data, size);
}

int TryReplaceHostFile(const std::string& path, std::string_view bytes) {
  DosRemoveRandomLeftovers(path);
  const size_t slash = path.rfind('/');
  const std::string temporary = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".NEW";
  return Replace(path, temporary, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

int TryWriteReplacement(std::string_view name, const uint8_t* data, size_t size) {
  DosReplacement replacement;
  return WriteNew(DosHostPath(name), TemporaryOf(name, {}), data, size, &replacement);
}

int TryLocateReplacement(std::string_view name, DosReplacement* replacement) {
  return DosReplacementLocate(DosHostPath(name), TemporaryOf(name, {}), replacement);
}
