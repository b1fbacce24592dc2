#pragma once
// Software interrupts with the 8086 register set, as DOS programs call them:
// DOS (21h: 2Ah date, 30h version, 3306h true version, 2B01h DESQview test,
// 33h Ctrl-Break), the video BIOS (10h: 01h cursor shape, 12h/BL=10h EGA
// information, 1130h font information), the equipment word (11h), interrupt
// 15h, the DOS idle interrupt 28h, 2Fh (1600h, 1680h) and the serial
// services (14h) that a resident driver installs.
// The host answers as DOS 6.22 on a VGA colour adapter with a 16-line font
// and no multitasker; the idle calls give up a time slice (PcIdle).
#include <cstdint>

struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, ds = 0, es = 0, flags = 0;
  uint8_t al() const { return ax & 0xFF; }
  uint8_t ah() const { return ax >> 8; }
  uint8_t bl() const { return bx & 0xFF; }
  uint8_t bh() const { return bx >> 8; }
  uint8_t cl() const { return cx & 0xFF; }
  uint8_t ch() const { return cx >> 8; }
  void setAl(uint8_t v) { ax = (ax & 0xFF00) | v; }
  void setAh(uint8_t v) { ax = (ax & 0x00FF) | (v << 8); }
  void setBl(uint8_t v) { bx = (bx & 0xFF00) | v; }
  void setBh(uint8_t v) { bx = (bx & 0x00FF) | (v << 8); }
};

void Intr(uint8_t interrupt, Registers& regs);
inline void MsDos(Registers& regs) { Intr(0x21, regs); }

// A resident service (the FOSSIL driver model on 14h) takes over an interrupt.
using SoftwareInterrupt = void (*)(Registers&);
void PcSetSoftwareInterrupt(uint8_t interrupt, SoftwareInterrupt service);
SoftwareInterrupt PcGetSoftwareInterrupt(uint8_t interrupt);

// What the machine answers, for the detection tests: the test double lets a
// test pose as DESQview, Windows, OS/2, NT or another DOS, and as another
// video adapter.
struct PcMachine {
  uint8_t dosMajor = 6, dosMinor = 22;
  uint16_t trueVersionBx = 0x1606;  // 3306h answer in BX (BL major, BH minor)
  bool desqview = false;            // 2B01h answers AL != FFh
  uint8_t windowsAl = 0x00;         // 2Fh/1600h answer in AL
  bool egaOrBetter = true;          // 12h/BL=10h changes BX
  bool egaMono = false;             // BH of that answer
  uint16_t equipmentWord = 0x0020;  // bits 4-5: 2 = 80x25 colour, 3 = monochrome
  uint16_t fontHeight = 16;         // CX of 1130h
};
extern PcMachine Machine;
// What watches every interrupt called, before it is answered: nothing on
// the host (the tests' log of calls: tests/doubles/interrupt_log.h). Null
// watches none.
using InterruptWatch = void (*)(uint8_t interrupt, const Registers& regs);
void PcWatchInterrupts(InterruptWatch watch);
