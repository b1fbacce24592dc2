#pragma once
// The CPU's interrupt flag and the interrupt vector table. Hardware
// interrupts from the controllers run the handler in their vector with
// interrupts disabled, as the CPU does; a handler is never re-entered.
#include <cstdint>

using InterruptHandler = void (*)();

InterruptHandler PcGetIntVec(uint8_t vector);
void PcSetIntVec(uint8_t vector, InterruptHandler handler);

void PcDisableInterrupts();  // CLI
void PcEnableInterrupts();   // STI; pending interrupts are delivered at once
bool PcInterruptsEnabled();
// Run by PcEnableInterrupts: the serial machine brings its devices up to date
// there, so what became pending while the flag was clear is delivered.
void PcSetInterruptsEnabledHook(void (*hook)());
// An interrupt handler is running.
bool PcInInterruptHandler();

// Runs the handlers of the interrupts the controllers present, while the
// flag allows it.
void PcDeliverInterrupts();

// Power-on vectors (08h-0Fh and 70h-77h lead to a handler that only ends the
// interrupt at the controllers, others are empty) and interrupts enabled.
void PcInterruptsReset();
