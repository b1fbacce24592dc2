#include "pc/serial_machine.h"

#include "pc/dos.h"
#include "pc/fossil_service.h"
#include "pc/idle.h"
#include "pc/interrupts.h"
#include "pc/line_endpoint.h"
#include "pc/pic.h"
#include "pc/uart_model.h"

namespace {

struct SerialMachineState {
  bool idleHookAdded;
  bool inTouch;
  int holds;
  bool settleDue;
  uint16_t irqLines;  // as the cards last raised them
};
SerialMachineState SerialMachine;

void SerialMachineIdle();

void SerialMachineFlush() {
  FossilServiceFlush();
  LineFlushAll();
}

// A settle held back ends an idle wait at once: the idle hook settles.
int SettleDeadline() { return SerialMachine.settleDue ? 0 : kPcIdleNoDeadline; }

void AddIdleHook() {
  if (SerialMachine.idleHookAdded) return;
  SerialMachine.idleHookAdded = true;
  PcIdleAddHook(SerialMachineIdle);
  PcIdleAddFlushHook(SerialMachineFlush);
  PcIdleAddDeadlineSource(SettleDeadline);
}

void Settle(bool now) {
  if (SerialMachine.inTouch) return;
  AddIdleHook();
  SerialMachine.inTouch = true;
  SerialMachine.settleDue = false;
  // The lines are followed only while interrupts are enabled: inside a
  // handler the next byte is still on the wire (a character takes far longer
  // than a handler runs), and the program's short critical sections see the
  // cards as they were.
  if (PcInterruptsEnabled()) UartModelUpdate(now);
  // Levels as the controllers last saw them change nothing (no edge, no
  // request withdrawn), which is most accesses inside a handler.
  UartModelTakeIrqLines(SerialMachine.irqLines);
  if (SerialMachine.irqLines != (Pic.master.lines | Pic.slave.lines << 8))
    PicSetLines(SerialMachine.irqLines);
  SerialMachine.inTouch = false;
  PcDeliverInterrupts();
}

// With interrupts disabled the lines are not followed and nothing can be
// delivered, so when no card input of the controllers changed either, a
// settle would leave everything as it is: nearly every access of a handler's
// transmit loop.
bool SettleChangesNothing() {
  return !PcInterruptsEnabled() && !UartModels.irqInputsChanged && !SerialMachine.settleDue &&
         SerialMachine.idleHookAdded && SerialMachine.irqLines == (Pic.master.lines | Pic.slave.lines << 8);
}

void SerialMachineIdle() {
  LineFlushAll();
  FossilServiceIdle();
  Settle(true);
}

// A FOSSIL call is a moment the program touches the machine, as a register
// access is.
void FossilCall(Registers& regs) {
  FossilServiceInterrupt(regs);
  PcSerialMachineTouch();
}

void PowerOnDevices() {
  UartModelReset();
  PicReset();
  PcInterruptsReset();
  PcSetInterruptsEnabledHook(PcSerialMachineTouch);
  FossilServiceReset();
  PcSetSoftwareInterrupt(kFossilInterrupt, FossilCall);
}

// The host PC is switched on with the program: the FOSSIL service is resident
// before the program's first interrupt 14h call. (The idle hook waits for the
// first access: the idle module may not be set up yet while loading.)
struct PowerOn {
  PowerOn() { PowerOnDevices(); }
} PowerOnAtLoad;

}  // namespace

void PcSerialMachineReset() {
  SerialMachine.holds = 0;
  SerialMachine.settleDue = false;
  LineResetAll();
  PowerOnDevices();
  AddIdleHook();
}

void PcSerialMachineTouch() {
  if (SerialMachine.holds > 0 && !PcInInterruptHandler()) {
    SerialMachine.settleDue = true;
    return;
  }
  if (SettleChangesNothing()) return;
  Settle(false);
}

void PcSerialMachineHold() { ++SerialMachine.holds; }

void PcSerialMachineRelease() {
  if (SerialMachine.holds == 0 || --SerialMachine.holds > 0) return;
  if (SerialMachine.settleDue) Settle(false);
  FossilServiceFlush();
}
