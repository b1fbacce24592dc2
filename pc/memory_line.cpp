/*
 * Serves reads from a string of injected bytes through a moving index and collects writes in a
 * second string that TakeSent empties by swapping.
 */
#include "pc/memory_line.h"

int MemoryLine::Read(uint8_t* buffer, int size) {
  int count = 0;
  while (count < size && injectedRead_ < injected_.size()) {
    buffer[count++] = static_cast<uint8_t>(injected_[injectedRead_++]);
  }
  // Text and index are reset together, which keeps HasInput right and frees the string of bytes
  // already read.
  if (injectedRead_ == injected_.size()) {
    injected_.clear();
    injectedRead_ = 0;
  }
  return count;
}

void MemoryLine::Write(const uint8_t* bytes, int count) {
  if (hungUp_) return;
  sent_.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
}

std::string MemoryLine::TakeSent() {
  std::string sent;
  sent.swap(sent_);
  return sent;
}
