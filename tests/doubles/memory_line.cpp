/*
 * Stands in for a serial wire with two byte buffers, one for each direction. The free functions
 * look up the wire behind a COM port at each call and pass the request on to it, so
 * LineMemoryAttach has to come first.
 */
#include "tests/doubles/memory_line.h"

#include <memory>

#include "pc/line_endpoint.h"

namespace {
// The cast gives null for a wire of another kind, which the callers below test for.
MemoryLine* Memory(int com) { return dynamic_cast<MemoryLine*>(LineWireOf(com)); }
}  // namespace

int MemoryLine::Read(uint8_t* buffer, int size) {
  int count = 0;
  while (count < size && injectedRead_ < injected_.size()) {
    buffer[count++] = static_cast<uint8_t>(injected_[injectedRead_++]);
  }
  // Reading only moves the index; the storage is emptied once everything has been read, so later
  // injections start again from 0.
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
  // The swap leaves sent_ empty, so the next call returns only newer bytes.
  sent.swap(sent_);
  return sent;
}

void LineMemoryAttach(int com) { LineAttach(com, std::make_unique<MemoryLine>()); }

void LineMemoryInject(int com, std::string_view bytes) {
  if (MemoryLine* line = Memory(com)) line->Inject(bytes);
}

std::string LineMemoryTakeSent(int com) {
  MemoryLine* line = Memory(com);
  return line ? line->TakeSent() : std::string();
}

void LineMemoryHangUp(int com) {
  if (MemoryLine* line = Memory(com)) line->HangUp();
}

void LineMemorySetCarrier(int com, bool on) {
  if (MemoryLine* line = Memory(com)) line->SetCarrier(on);
}

void LineMemorySetCts(int com, bool on) {
  if (MemoryLine* line = Memory(com)) line->SetCts(on);
}

void LineMemoryLineError(int com, uint8_t lsrBits) {
  if (MemoryLine* line = Memory(com)) line->ReportLineError(lsrBits);
}

bool LineMemoryDtr(int com) { return LineLastSettings(com).dtr; }

uint32_t LineMemorySpeed(int com) { return LineLastSettings(com).speed; }

std::string LineMemoryFormat(int com) { return LineLastSettings(com).format; }
