/*
 * Models two interrupt controllers as bytes with one bit per IRQ. PicSetLines latches rising edges
 * as requests, PicAcknowledge moves the winning request into service, and an end-of-interrupt
 * written through PicWrite clears it again. The global Pic holds both controllers, and Presented
 * applies mask and priority for either. Until PicReset runs, the zeroed masks leave every IRQ
 * unmasked.
 */
#include "pc/pic.h"

PicState Pic;

namespace {

constexpr uint8_t kOcw3Mask = 0x18;
constexpr uint8_t kIcw1 = 0x10;
constexpr uint8_t kOcw2SpecificEoi = 0x60, kOcw2Mask = 0xF8;

// The lowest-numbered (highest-priority) request that may interrupt now.
int Presented(const PicController& pic, uint8_t requests) {
  uint8_t eligible = requests & ~pic.mask;
  for (int n = 0; n < 8; ++n) {
    // In-service is tested before the request at each level: with IRQ 3 in service, a request on 1
    // is still returned, while one on 3 or 4 is not.
    if (pic.inService & (1u << n)) return -1;  // same or lower priority is blocked
    if (eligible & (1u << n)) return n;
  }
  return -1;
}

void EndOfInterrupt(PicController& pic, uint8_t command) {
  if (command == kPicNonSpecificEoi) {
    for (int n = 0; n < 8; ++n) {
      if (pic.inService & (1u << n)) {
        pic.inService &= ~(1u << n);
        return;
      }
    }
  } else if ((command & kOcw2Mask) == kOcw2SpecificEoi) {
    // The low three bits name the IRQ: 64h ends IRQ 4 whatever else is in service.
    pic.inService &= ~(1u << (command & 7));
  }
}

void WriteCommand(PicController& pic, uint8_t value) {
  if (value & kIcw1) return;  // reinitialisation: not modelled
  if ((value & kOcw3Mask) == kPicOcw3) {
    if ((value & 3) == kPicOcw3ReadIsr) pic.readInService = true;
    if ((value & 3) == kPicOcw3ReadIrr) pic.readInService = false;
    return;
  }
  EndOfInterrupt(pic, value);
}

void SetLines(PicController& pic, uint8_t lines) {
  // A line that stays high has no new edge, so once acknowledged it cannot request again until it
  // has dropped.
  uint8_t rising = lines & ~pic.lines;
  pic.requests = (pic.requests | rising) & lines;
  pic.lines = lines;
}

}  // namespace

void PicReset() {
  Pic.master = PicController{static_cast<uint8_t>(~(1u << kPicCascadeIrq)), 0, 0, 0, false};
  Pic.slave = PicController{0xFF, 0, 0, 0, false};
}

bool PicClaims(uint16_t port) {
  return port == kPicMasterCommand || port == kPicMasterMask || port == kPicSlaveCommand ||
         port == kPicSlaveMask;
}

uint8_t PicRead(uint16_t port) {
  PicController& pic = (port & 0x80) ? Pic.slave : Pic.master;
  if (port & 1) return pic.mask;
  return pic.readInService ? pic.inService : pic.requests;
}

void PicWrite(uint16_t port, uint8_t value) {
  PicController& pic = (port & 0x80) ? Pic.slave : Pic.master;
  if (port & 1) {
    pic.mask = value;
  } else {
    WriteCommand(pic, value);
  }
}

void PicSetLines(uint16_t lines) {
  SetLines(Pic.master, lines & 0xFF);
  SetLines(Pic.slave, lines >> 8);
}

int PicAcknowledge() {
  int slaveIrq = Presented(Pic.slave, Pic.slave.requests);
  uint8_t masterRequests = Pic.master.requests;
  if (slaveIrq >= 0) masterRequests |= 1u << kPicCascadeIrq;
  int irq = Presented(Pic.master, masterRequests);
  if (irq < 0) return -1;
  Pic.master.inService |= 1u << irq;
  Pic.master.requests &= ~(1u << irq);
  // A slave interrupt marks both controllers: slave input 3 returns 11 and leaves master bit 2 and
  // slave bit 3 in service, so each needs its own end-of-interrupt.
  if (irq != kPicCascadeIrq || slaveIrq < 0) return irq;
  Pic.slave.inService |= 1u << slaveIrq;
  Pic.slave.requests &= ~(1u << slaveIrq);
  return 8 + slaveIrq;
}
