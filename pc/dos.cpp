// The software interrupts a DOS program calls, answered from the machine
// record: DOS, the video BIOS, the equipment word, the multitasker calls.
#include "pc/dos.h"

#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"

// Answers software interrupts by rewriting the caller's registers in place. Intr shows each call
// to the watcher, then passes it to the service installed for that number, and only when there is
// none to a built-in handler. The handlers take fixed answers from Machine and live ones from the
// clock, keyboard and idle modules. Function numbers without a case leave the registers as they
// came.
PcMachine Machine;

namespace {

// One slot for each value of a uint8_t, so an interrupt number needs no range check.
SoftwareInterrupt services[256] = {};
InterruptWatch watcher = nullptr;

void DosFunction(Registers& r) {
  switch (r.ah()) {
    case 0x2A: {
      const DosDate date = ClockGetDate();
      r.setAl(date.weekday);
      r.cx = date.year;
      // Month in DH, day in DL: 25 December gives 0C19h.
      r.dx = static_cast<uint16_t>(date.month << 8 | date.day);
      break;
    }
    case 0x2B:
      // Setting the date is not offered; only DESQview answers its own test.
      if (r.al() == 0x01 && r.cx == 0x4445 && r.dx == 0x5351 && Machine.desqview) {
        r.setAl(0x00);
        r.bx = 0x0200;
      } else {
        r.setAl(0xFF);
      }
      break;
    case 0x2C: {
      const DosTime time = ClockGetTime();
      r.cx = static_cast<uint16_t>(time.hour << 8 | time.minute);
      r.dx = static_cast<uint16_t>(time.second << 8 | time.hundredths);
      break;
    }
    case 0x30:
      // The major version goes in the low byte: 6.22 gives 1606h.
      r.ax = static_cast<uint16_t>(Machine.dosMinor << 8 | Machine.dosMajor);
      r.bx = 0;
      r.cx = 0;
      break;
    case 0x33:
      if (r.al() == 0x00) {
        r.dx = (r.dx & 0xFF00) | (KeyboardBreakChecking() ? 1 : 0);
      } else if (r.al() == 0x01) {
        KeyboardSetBreakChecking((r.dx & 0xFF) != 0);
      } else if (r.al() == 0x06 && Machine.dosMajor >= 5) {
        r.bx = Machine.trueVersionBx;
        r.dx = 0;
      } else {
        // Function 3306h also ends here when dosMajor is below 5.
        r.setAl(0xFF);
      }
      break;
    default:
      break;
  }
}

void VideoBios(Registers& r) {
  switch (r.ah()) {
    case 0x01:
      TextScreen.cursorHidden = (r.ch() & 0x20) != 0;
      TextScreen.cursorStartLine = r.ch() & 0x1F;
      TextScreen.cursorEndLine = r.cl() & 0x1F;
      break;
    case 0x11:
      if (r.al() == 0x30 && Machine.egaOrBetter) {
        r.cx = Machine.fontHeight;
        r.dx = (r.dx & 0xFF00) | (kScreenRows - 1);
      }
      break;
    case 0x12:
      // Without an EGA, BX must come back unchanged: BL still 10h tells the caller so.
      if (r.bl() == 0x10 && Machine.egaOrBetter) {
        r.setBh(Machine.egaMono ? 1 : 0);
        r.setBl(3);
      }
      break;
    default:
      break;
  }
}

void Multiplex(Registers& r) {
  if (r.ax == 0x1600) {
    r.setAl(Machine.windowsAl);
  } else if (r.ax == 0x1680) {
    PcIdle();
    // Zero tells the caller that the call is supported.
    r.setAl(0x00);
  }
}

void SystemServices(Registers& r) {
  if (r.ax == 0x1000) PcIdle();
}

}  // namespace

void Intr(uint8_t interrupt, Registers& regs) {
  if (watcher) watcher(interrupt, regs);
  if (services[interrupt] != nullptr) {
    services[interrupt](regs);
    return;
  }
  switch (interrupt) {
    case 0x10: VideoBios(regs); break;
    case 0x11: regs.ax = Machine.equipmentWord; break;
    case 0x15: SystemServices(regs); break;
    case 0x21: DosFunction(regs); break;
    case 0x28: PcIdle(); break;
    case 0x2F: Multiplex(regs); break;
    default: break;
  }
}

void PcSetSoftwareInterrupt(uint8_t interrupt, SoftwareInterrupt service) {
  // Null brings the built-in answer back.
  services[interrupt] = service;
}

SoftwareInterrupt PcGetSoftwareInterrupt(uint8_t interrupt) { return services[interrupt]; }

void PcWatchInterrupts(InterruptWatch watch) { watcher = watch; }
