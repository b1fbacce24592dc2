#pragma once
// A serial device opened raw: the divisor sets the speed, the line control
// register the data bits, parity and stop bits, DTR and RTS follow the modem
// control register, carrier and CTS come from the modem lines where the
// device has them. DTR stays up at close, so the modem keeps the call.
#include <cstdint>

#include "pc/descriptor_line.h"

class DeviceLine : public DescriptorLine {
 public:
  ~DeviceLine() override;
  // False (errno set) when the device cannot be opened.
  bool Open(const char* path);

  void SetSpeed(uint32_t bitsPerSecond) override;
  void SetFormat(int dataBits, char parity, int stopBits) override;
  void SetModemControl(bool dtr, bool rts) override;

 protected:
  void RefreshModemLines() override;

 private:
  bool modemLines_ = false;
};
