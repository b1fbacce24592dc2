// The multitasker the door runs under and its way of giving up a time slice.
#include "door/environment.h"

#include "door/session.h"
#include "pc/dos.h"
#include "pc/idle.h"

namespace {

enum MultitaskerKindCode : uint8_t {
  kNone = 0,
  kDesqview = 1,
  kWindowsEnhanced = 2,
  kOs2 = 3,
  kWindowsNt = 4,
  kDosNetwork = 5,
  kDos5 = 6,
};

// DOS 2B01h with CX:DX = "DESQ" is the date-set call DOS refuses with AL=FFh;
// DESQview answers it with its version instead.
bool DesqviewAnswers() {
  Registers r;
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
  return al != 0x00 && al != 0x01 && al != 0x80 && al != 0xFF;
}

uint8_t KindFromDosVersion() {
  Registers r;
  r.ax = 0x3000;
  MsDos(r);
  const uint8_t major = r.al();
  if (major == 10 || major == 20) return kOs2;
  if (major >= 5 && major <= 9) {
    Registers t;
    t.ax = 0x3306;
    MsDos(t);
    if (t.bx == 0x3205) return kWindowsNt;
    if (t.bl() >= 5) return kDosNetwork;
  }
  return kNone;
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
  for (uint16_t ax : {uint16_t{0x101A}, uint16_t{0x1000}, uint16_t{0x1025}}) {
    Registers r;
    r.ax = ax;
    Intr(0x15, r);
  }
}

}  // namespace

void DetectMultitasker() {
  uint8_t kind;
  if (DesqviewAnswers()) {
    kind = kDesqview;
  } else if (WindowsEnhancedAnswers()) {
    kind = kWindowsEnhanced;
  } else {
    kind = KindFromDosVersion();
  }
  DoorSession.MultitaskerKind = kind;
}

const char* MultitaskerName(uint8_t kind) {
  switch (kind) {
    case kDesqview: return "DESQview Detected";
    case kWindowsEnhanced: return "Windows 3.xx Detected";
    case kOs2: return "OS/2 Detected";
    case kWindowsNt: return "Win/NT Detected";
    case kDosNetwork: return "Dos 5.0 with Network Detected";
    case kDos5: return "Dos 5.0+ Detected";
    default: return "No Multiplexer Detected";
  }
}

void GiveUpTimeSlice() {
  switch (DoorSession.MultitaskerKind) {
    case kDesqview:
      if (DoorSession.DesqviewAware) {
        DesqviewPause();
      } else {
        // No interrupt is issued, but the host must still not spin.
        PcIdle();
      }
      break;
    case kWindowsEnhanced:
    case kOs2:
    case kWindowsNt:
    case kDosNetwork:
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

void DetectDesqview() { DoorSession.DesqviewAware = DesqviewAnswers(); }
