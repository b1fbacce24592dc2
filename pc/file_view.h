#pragma once
// A read-only view of a region of a file open through a DOS handle, mapped
// into memory instead of copied: a scan that reads a few bytes of each record
// copies only those out of the file's cached pages. Pages of a view count as
// the program's memory while it is mapped, so a scan maps a few MB at a time.
//
// Another program may cut the file while it is mapped; its pages past the new
// end can then no longer be read. The view is therefore only read through
// FileViewCopySlices, which turns such a read into a read error instead of the
// fault that would end the program.
#include <cstddef>
#include <cstdint>

struct FileView {
  const uint8_t* data = nullptr;  // the region's first byte
  size_t size = 0;
  void* mapping = nullptr;  // the host mapping, from the page that holds data
  size_t mappingSize = 0;
};

// Maps size bytes (more than 0) from offset. False when the host cannot map
// the file (a file system without mappings, a handle that is not open): the
// region is then read as usual.
bool FileViewMap(int handle, int64_t offset, size_t size, FileView* view);
void FileViewUnmap(FileView* view);

// Copies count slices of length bytes, the first at from in the view and
// each stride bytes after the one before, to out one after another. All of
// them lie inside the view. 0, or 100 (read error) when the file no longer
// holds a page of them.
int FileViewCopySlices(const FileView& view, size_t from, size_t length, size_t stride, size_t count,
                       uint8_t* out);
