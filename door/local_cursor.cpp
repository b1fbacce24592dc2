// The local cursor's shape: switched off while the status line draws, and
// shown as the two bottom scan lines of the adapter's character cell.
#include "door/local_cursor.h"

#include "pc/dos.h"

namespace {

enum class Adapter { MonoPlain, ColorPlain, EgaMono, EgaColor };

Registers EgaInformation() {
  Registers r;
  r.ax = 0x1200;
  r.bx = 0x0010;
  Intr(0x10, r);
  return r;
}

Adapter DetectAdapter() {
  if (EgaInformation().bx != 0x0010) {
    return EgaInformation().bh() == 0 ? Adapter::EgaColor : Adapter::EgaMono;
  }
  Registers r;
  Intr(0x11, r);
  return ((r.al() >> 4) & 3) == 3 ? Adapter::MonoPlain : Adapter::ColorPlain;
}

int CharacterHeight() {
  switch (DetectAdapter()) {
    case Adapter::MonoPlain: return 14;
    case Adapter::ColorPlain: return 8;
    default: {
      Registers r;
      r.ax = 0x1130;
      r.bx = 0x0000;
      Intr(0x10, r);
      return r.cx;
    }
  }
}

void SetCursorShape(uint16_t cx) {
  Registers r;
  r.ax = 0x0100;
  r.cx = cx;
  Intr(0x10, r);
}

}  // namespace

void HideLocalCursor() { SetCursorShape(0x2000); }

void ShowLocalCursor() {
  const int height = CharacterHeight();
  SetCursorShape(static_cast<uint16_t>(((height - 2) & 0xFF) << 8 | ((height - 1) & 0xFF)));
}
