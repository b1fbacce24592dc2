#pragma once
// The FOSSIL interface on interrupt 14h: AH the function, DX the port (0-3 =
// COM1-COM4). One vocabulary for the resident driver's model and for the
// program's driver that calls it.
#include <cstdint>

constexpr uint8_t kFossilInterrupt = 0x14;

enum class FossilFunction : uint8_t {
  SetRate = 0x00,       // AL: the line byte
  Transmit = 0x01,      // with wait; AL the byte
  Receive = 0x02,       // with wait; AL the byte, AH 80h when it timed out
  Status = 0x03,        // AH line status, AL modem status
  Initialise = 0x04,    // AX 1954h when the driver is there
  Deinitialise = 0x05,  // DTR unchanged
  FlushOutput = 0x08,   // waits until the output is sent
  PurgeOutput = 0x09,
  PurgeInput = 0x0A,
};
constexpr uint8_t kFossilHighestFunction = static_cast<uint8_t>(FossilFunction::PurgeInput);

constexpr uint16_t kFossilSignature = 0x1954;

// The line byte of SetRate: bits 5-7 the rate code, bits 3-4 the parity,
// bit 2 two stop bits, bits 0-1 the data bits less 5.
constexpr uint8_t kFossilEightNoneOne = 0x03;
// Status: AH (line) and AL (modem) bits.
constexpr uint8_t kFossilStatusDataReady = 0x01, kFossilStatusRoom = 0x20,
                  kFossilStatusEmpty = 0x40;
constexpr uint8_t kFossilModemAlwaysSet = 0x08, kFossilModemCarrier = 0x80;
constexpr uint16_t kFossilReceiveTimedOut = 0x8000;
