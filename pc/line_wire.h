#pragma once
// One kind of wire behind a COM port (a device, standard input/output, an
// inherited descriptor, the tests' in-memory line): the interface the line
// endpoint table (pc/line_endpoint.h) serves its operations through. A wire
// knows only bytes, carrier, clear-to-send and the errors it saw.
#include <cstdint>

class LineWire {
 public:
  virtual ~LineWire() = default;
  virtual bool Carrier() const = 0;
  virtual bool Cts() const = 0;
  // Cheap, on every register access; PollNow always asks the host.
  virtual void Poll() {}
  virtual void PollNow() {}
  virtual bool HasInput() const = 0;
  virtual int Read(uint8_t* buffer, int size) = 0;  // bytes copied; never waits
  virtual void Write(const uint8_t* bytes, int count) = 0;
  // Break, framing, parity or overrun seen since the last call, as the line
  // status register's error bits (pc/uart_registers.h); host wires see none.
  virtual uint8_t TakeLineErrors() { return 0; }
  virtual void Flush() {}
  virtual void SetSpeed(uint32_t /*bitsPerSecond*/) {}
  virtual void SetFormat(int /*dataBits*/, char /*parity*/, int /*stopBits*/) {}
  virtual void SetModemControl(bool /*dtr*/, bool /*rts*/) {}
  // Host state put back at the end of the program (a terminal's modes).
  virtual void RestoreHost() {}
  // Output flushed, host state put back, descriptors released.
  virtual void Close() {}
};
