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
};
SerialMachineState SerialMachine;

void SerialMachineIdle();

void SerialMachineFlush() {
  FossilServiceFlush();
  LineFlushAll();
}

void AddIdleHook() {
  if (SerialMachine.idleHookAdded) return;
  SerialMachine.idleHookAdded = true;
  PcIdleAddHook(SerialMachineIdle);
  PcIdleAddFlushHook(SerialMachineFlush);
}

void Settle(bool now) {
  if (SerialMachine.inTouch) return;
  AddIdleHook();
  SerialMachine.inTouch = true;
  // The lines are followed only while interrupts are enabled: inside a
  // handler the next byte is still on the wire (a character takes far longer
  // than a handler runs), and the program's short critical sections see the
  // cards as they were.
  if (PcInterruptsEnabled()) UartModelUpdate(now);
  PicSetLines(UartModelIrqLines());
  SerialMachine.inTouch = false;
  PcDeliverInterrupts();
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
  LineResetAll();
  PowerOnDevices();
  AddIdleHook();
}

void PcSerialMachineTouch() { Settle(false); }
