// File views over host memory mappings, read with bus errors caught.
#include "pc/file_view.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "pc/dos_files.h"
#include "pc/test_doubles.h"

namespace {

bool mappingRefused = false;

// The copy in progress: the mapping whose pages may fault, the way back out
// of the fault, and the bus-error action it replaced. The programs run one
// thread, so there is at most one.
struct CopyGuard {
  const uint8_t* begin;
  const uint8_t* end;
  sigjmp_buf back;
  struct sigaction previous;
};
CopyGuard* activeCopy = nullptr;

// A page of the view past the end of a cut file: back out of the copy. Any
// other bus error is none of the view's business and gets the action that was
// in place before the copy: a fault happens again under it when the handler
// returns, a signal sent by a program is raised again.
void OnBusError(int, siginfo_t* info, void*) {
  const auto* at = static_cast<const uint8_t*>(info->si_addr);
  if (info->si_code > 0 && at >= activeCopy->begin && at < activeCopy->end)
    siglongjmp(activeCopy->back, 1);
  sigaction(SIGBUS, &activeCopy->previous, nullptr);
  if (info->si_code <= 0) raise(SIGBUS);
}

void CopySlices(const uint8_t* at, size_t length, size_t stride, size_t count, uint8_t* out) {
  for (size_t i = 0; i < count; ++i, at += stride, out += length) std::memcpy(out, at, length);
}

}  // namespace

void FileViewTestRefuseMapping(bool refuse) { mappingRefused = refuse; }

// Populated when mapped: the scans read from nearly every page, and setting
// the pages up in one go costs less than a fault for each run of them.
bool FileViewMap(int handle, int64_t offset, size_t size, FileView* view) {
  *view = FileView{};
  if (mappingRefused || offset < 0 || size == 0) return false;
  const int64_t page = sysconf(_SC_PAGESIZE);
  const int64_t start = offset - offset % page;
  const size_t mappingSize = size + size_t(offset - start);
  void* mapping = mmap(nullptr, mappingSize, PROT_READ, MAP_SHARED | MAP_POPULATE, handle, off_t(start));
  if (mapping == MAP_FAILED) return false;
  view->mapping = mapping;
  view->mappingSize = mappingSize;
  view->data = static_cast<const uint8_t*>(mapping) + (offset - start);
  view->size = size;
  return true;
}

void FileViewUnmap(FileView* view) {
  if (view->mapping) munmap(view->mapping, view->mappingSize);
  *view = FileView{};
}

// The guard's handler is in place only for the copy, and the signal mask is
// restored with the jump back (the handler runs with bus errors blocked).
int FileViewCopySlices(const FileView& view, size_t from, size_t length, size_t stride, size_t count,
                       uint8_t* out) {
  if (count == 0 || length == 0) return 0;
  CopyGuard guard;
  guard.begin = static_cast<const uint8_t*>(view.mapping);
  guard.end = guard.begin + view.mappingSize;
  struct sigaction handler {};
  handler.sa_sigaction = OnBusError;
  handler.sa_flags = SA_SIGINFO;
  sigemptyset(&handler.sa_mask);
  activeCopy = &guard;
  sigaction(SIGBUS, &handler, &guard.previous);
  int error = 0;
  if (sigsetjmp(guard.back, 1) == 0)
    CopySlices(view.data + from, length, stride, count, out);
  else
    error = DosError::DiskRead;
  sigaction(SIGBUS, &guard.previous, nullptr);
  activeCopy = nullptr;
  return error;
}
