#pragma once
// The ports of the AT's two 8259 interrupt controllers and the command words
// the programs send them: one vocabulary for the model and its users.
#include <cstdint>

constexpr uint16_t kPicMasterCommand = 0x20, kPicMasterMask = 0x21;
constexpr uint16_t kPicSlaveCommand = 0xA0, kPicSlaveMask = 0xA1;
constexpr uint8_t kPicNonSpecificEoi = 0x20;
constexpr uint8_t kPicCascadeIrq = 2;
// The interrupt vectors the BIOS set the controllers up with: IRQ 0-7 at
// 08h-0Fh, IRQ 8-15 at 70h-77h.
constexpr uint8_t kPicMasterVectorBase = 0x08, kPicSlaveVectorBase = 0x70;
// Operation command word 3 (to a command port): the next read of the command
// port gives the in-service register or the request register.
constexpr uint8_t kPicOcw3 = 0x08, kPicOcw3ReadIsr = 0x03, kPicOcw3ReadIrr = 0x02;
constexpr uint8_t kPicReadInService = kPicOcw3 | kPicOcw3ReadIsr;
constexpr uint8_t kPicReadRequests = kPicOcw3 | kPicOcw3ReadIrr;
