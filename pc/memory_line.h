#pragma once
// Test double: an in-memory wire (pc/line_endpoint.h, LineMemoryAttach).
// Starts with carrier and CTS up and nothing to read; injected bytes are read
// in order, sent bytes are kept until taken.
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/line_wire.h"

class MemoryLine : public LineWire {
 public:
  bool Carrier() const override { return !hungUp_ && carrier_; }
  bool Cts() const override { return cts_; }
  bool HasInput() const override { return injectedRead_ < injected_.size(); }
  int Read(uint8_t* buffer, int size) override;
  void Write(const uint8_t* bytes, int count) override;

  void Inject(std::string_view bytes) { injected_.append(bytes); }
  std::string TakeSent();
  // Carrier down for good; bytes sent afterwards are discarded.
  void HangUp() { hungUp_ = true; }
  void SetCarrier(bool on) { carrier_ = on; }
  void SetCts(bool on) { cts_ = on; }

 private:
  std::string injected_;
  size_t injectedRead_ = 0;
  std::string sent_;
  bool hungUp_ = false;
  bool carrier_ = true, cts_ = true;
};
