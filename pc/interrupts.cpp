#include "pc/interrupts.h"

#include "pc/pic.h"

namespace {

struct InterruptState {
  InterruptHandler vectors[256];
  bool enabled;
  bool inHandler;
  void (*onEnable)();
};
InterruptState Interrupts;

uint8_t VectorOfIrq(int irq) {
  return irq < 8 ? kPicMasterVectorBase + irq : kPicSlaveVectorBase + (irq - 8);
}

// The BIOS's handler for an interrupt nobody claimed: it only ends the
// interrupt, so the controller serves other IRQs again.
void UnclaimedIrqHandler() {
  PicWrite(kPicSlaveCommand, kPicReadInService);
  if (PicRead(kPicSlaveCommand) != 0) PicWrite(kPicSlaveCommand, kPicNonSpecificEoi);
  PicWrite(kPicSlaveCommand, kPicReadRequests);
  PicWrite(kPicMasterCommand, kPicNonSpecificEoi);
}

}  // namespace

InterruptHandler PcGetIntVec(uint8_t vector) { return Interrupts.vectors[vector]; }

void PcSetIntVec(uint8_t vector, InterruptHandler handler) {
  Interrupts.vectors[vector] = handler;
}

void PcDisableInterrupts() { Interrupts.enabled = false; }

void PcEnableInterrupts() {
  Interrupts.enabled = true;
  if (Interrupts.onEnable) Interrupts.onEnable();
}

void PcSetInterruptsEnabledHook(void (*hook)()) { Interrupts.onEnable = hook; }

bool PcInterruptsEnabled() { return Interrupts.enabled; }

bool PcInInterruptHandler() { return Interrupts.inHandler; }

void PcDeliverInterrupts() {
  if (!Interrupts.enabled || Interrupts.inHandler) return;
  for (;;) {
    int irq = PicAcknowledge();
    if (irq < 0) return;
    InterruptHandler handler = Interrupts.vectors[VectorOfIrq(irq)];
    if (handler == nullptr) return;  // a vector into nowhere: the IRQ stays in service
    Interrupts.enabled = false;
    Interrupts.inHandler = true;
    handler();
    Interrupts.inHandler = false;
    Interrupts.enabled = true;  // the return from the interrupt restores the flag
  }
}

void PcInterruptsReset() {
  for (InterruptHandler& vector : Interrupts.vectors) vector = nullptr;
  for (int irq = 0; irq < 16; ++irq) Interrupts.vectors[VectorOfIrq(irq)] = UnclaimedIrqHandler;
  Interrupts.enabled = true;
  Interrupts.inHandler = false;
}
