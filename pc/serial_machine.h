#pragma once
// The serial side of the PC as one machine: the four UARTs, the 8259 pair,
// the interrupt vectors and flag, the resident FOSSIL service and the lines
// behind the ports. Every register access and every idle wait lets the
// machine move bytes between the UARTs and their lines and deliver pending
// interrupts.

// Power-on state: UARTs at the standard addresses (3F8h/IRQ 4, 2F8h/3,
// 3E8h/4, 2E8h/3) with no interrupts enabled, both interrupt controllers
// fully masked but for the cascade, default vectors, interrupts enabled, the
// FOSSIL service resident on interrupt 14h, every line closed. Tests call it
// after PcTestReset.
void PcSerialMachineReset();

// After a register access or an interrupt enable: bring the UARTs up to date
// with their lines and deliver what is pending.
void PcSerialMachineTouch();

// Holds the settling while the program sends a run of bytes (one console
// operation): the program's register accesses meanwhile only note that the
// machine must settle, those of an interrupt handler settle as always. The
// outermost release settles once (the handlers run then) and hands what the
// FOSSIL service holds to its line. A wait while held (a full transmit
// buffer) does not block, and settles.
// What the lines collect goes out when the program next waits (pc/idle.h),
// when 4 KB have collected, and at the end of the program.
void PcSerialMachineHold();
void PcSerialMachineRelease();
