#pragma once
// Test double: an in-memory line behind a COM port, in place of a host wire.
// It starts with carrier and CTS up and nothing to read; injected bytes are
// read in order, sent bytes are kept until taken.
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
  uint8_t TakeLineErrors() override {
    const uint8_t errors = lineErrors_;
    lineErrors_ = 0;
    return errors;
  }

  void Inject(std::string_view bytes) { injected_.append(bytes); }
  std::string TakeSent();
  // Carrier down for good; bytes sent afterwards are discarded.
  void HangUp() { hungUp_ = true; }
  void SetCarrier(bool on) { carrier_ = on; }
  void SetCts(bool on) { cts_ = on; }
  void ReportLineError(uint8_t lsrBits) { lineErrors_ |= lsrBits; }

 private:
  std::string injected_;
  size_t injectedRead_ = 0;
  std::string sent_;
  bool hungUp_ = false;
  bool carrier_ = true, cts_ = true;
  uint8_t lineErrors_ = 0;
};

// LineMemoryAttach(com) puts an in-memory line behind COMn in place of what
// the environment would choose (closing a line already open there). It starts
// with carrier and CTS up and nothing to read. Typical remote-mode test:
//   PcTestReset(); PcSerialMachineReset();   // pc/serial_machine.h
//   LineMemoryAttach(1);
//   LineMemoryInject(1, "Y\r");               // the caller types
//   ... run the door on COM1 (UART or FOSSIL) ...
//   std::string sent = LineMemoryTakeSent(1);  // every byte the door sent
//   LineMemoryHangUp(1);                       // the caller drops carrier
// Injected bytes reach the UART one at a time as the program touches the
// hardware or idles, like bytes arriving on a wire, so none is lost while the
// program keeps reading. As on a real line, bytes that arrive before the
// driver has opened the port and set its rate may be discarded by the
// driver's own purge: inject after SerialSetBaud.
// Inject, HangUp, SetCarrier and SetCts do nothing unless COMn is an
// in-memory line.
void LineMemoryAttach(int com);
void LineMemoryInject(int com, std::string_view bytes);
// The bytes sent since the last call (each byte exactly once, in order).
std::string LineMemoryTakeSent(int com);
// Carrier goes down for good; bytes sent afterwards are discarded. Bytes
// injected before still arrive.
void LineMemoryHangUp(int com);
// The modem's carrier and clear-to-send as the UART and the FOSSIL see them;
// bytes keep flowing both ways whatever they say.
void LineMemorySetCarrier(int com, bool on);
void LineMemorySetCts(int com, bool on);
// An error condition the line reports (LSR bits 1-4: overrun, parity,
// framing, break); the UART model takes it when it next follows the line.
void LineMemoryLineError(int com, uint8_t lsrBits);
// What the program last set on COMn, for any kind of line.
bool LineMemoryDtr(int com);  // DTR from the modem control register (up before)
uint32_t LineMemorySpeed(int com);  // bits per second, 0 before
std::string LineMemoryFormat(int com);  // e.g. "7E1", "" before
