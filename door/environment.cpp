// The multitasker the door runs under and its way of giving up a time slice.
#include "door/environment.h"

#include "door/session.h"
#include "pc/dos.h"
#include "pc/idle.h"

namespace {

// DESQview answered at start-up: its pause gives up the time slice.
bool desqviewAware = false;

// DOS 2B01h with CX:DX = "DESQ" is the date-set call DOS refuses with AL=FFh;
// DESQview answers it with its version instead.
bool DesqviewAnswers() {
  Registers r;
  // Read as a date, these registers mean year 17477, month 83, day 81, so plain DOS refuses and
  // the clock stays as it was.
  r.ax = 0x2B01;
  r.cx = 0x4445;
  r.dx = 0x5351;
  MsDos(r);
  return r.al() != 0xFF;
}

bool WindowsEnhancedAnswers() {
  Registers r;
  r.ax = 0x1600;
  Intr(0x2F, r);
  const uint8_t al = r.al();
  // 00h and 80h mean no enhanced-mode Windows; 01h and FFh are the answers of Windows/386 2.x,
  // which does not count here.
  return al != 0x00 && al != 0x01 && al != 0x80 && al != 0xFF;
}

MultitaskerKind KindFromDosVersion() {
  Registers r;
  r.ax = 0x3000;
  MsDos(r);
  const uint8_t major = r.al();
  // OS/2 DOS sessions report major version 10 for 1.x and 20 for 2.x and later.
  if (major == 10 || major == 20) return MultitaskerKind::Os2;
  if (major >= 5 && major <= 9) {
    Registers t;
    t.ax = 0x3306;
    MsDos(t);
    // The DOS box of NT gives 5.50 here: 05h in BL, 32h (50) in BH. It must be tested before the
    // next check, which its BL of 5 would also pass.
    if (t.bx == 0x3205) return MultitaskerKind::WindowsNt;
    if (t.bl() >= 5) return MultitaskerKind::DosNetwork;
  }
  return MultitaskerKind::None;
}

void DosIdle() {
  Registers r;
  Intr(0x28, r);
}

void MultiplexRelease() {
  Registers r;
  r.ax = 0x1680;
  Intr(0x2F, r);
}

void DesqviewPause() {
  // The order matters: 101Ah switches to DESQview's stack, 1000h gives up the slice and 1025h
  // switches back to the program's own stack.
  for (uint16_t ax : {uint16_t{0x101A}, uint16_t{0x1000}, uint16_t{0x1025}}) {
    Registers r;
    r.ax = ax;
    Intr(0x15, r);
  }
}

}  // namespace

// The DOS version is asked last, because DOS 6 under Windows would otherwise be taken for
// DosNetwork.
void DetectMultitasker() {
  MultitaskerKind kind;
  if (DesqviewAnswers()) {
    kind = MultitaskerKind::Desqview;
  } else if (WindowsEnhancedAnswers()) {
    kind = MultitaskerKind::WindowsEnhanced;
  } else {
    kind = KindFromDosVersion();
  }
  DoorSession.MultitaskerKind = kind;
}

const char* MultitaskerName(MultitaskerKind kind) {
  switch (kind) {
    case MultitaskerKind::Desqview: return "DESQview Detected";
    case MultitaskerKind::WindowsEnhanced: return "Windows 3.xx Detected";
    case MultitaskerKind::Os2: return "OS/2 Detected";
    case MultitaskerKind::WindowsNt: return "Win/NT Detected";
    case MultitaskerKind::DosNetwork: return "Dos 5.0 with Network Detected";
    case MultitaskerKind::Dos5: return "Dos 5.0+ Detected";
    default: return "No Multiplexer Detected";
  }
}

void GiveUpTimeSlice() {
  switch (DoorSession.MultitaskerKind) {
    case MultitaskerKind::Desqview:
      if (desqviewAware) {
        DesqviewPause();
      } else {
        // No interrupt is issued, but the host must still not spin.
        PcIdle();
      }
      break;
    case MultitaskerKind::WindowsEnhanced:
    case MultitaskerKind::Os2:
    case MultitaskerKind::WindowsNt:
    case MultitaskerKind::DosNetwork:
      MultiplexRelease();
      break;
    default:
      DosIdle();
      break;
  }
}

void IdlePollMissed(IdlePollCounter& polls) {
  if (polls.Missed()) GiveUpTimeSlice();
}

void DetectDesqview() { desqviewAware = DesqviewAnswers(); }

bool DesqviewAware() { return desqviewAware; }

void DoorEnvironmentReset() { desqviewAware = false; }
