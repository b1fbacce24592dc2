#include "door/caller_name.h"

#include <cstdint>

#include "common/text.h"
#include "door/session.h"
#include "pc/line_endpoint.h"
#include "pc/utf8_codec.h"

namespace {

// A UTF-8 name that filled its field may end in the first bytes of a
// character the field had no room for; without them the rest can be read.
std::string_view WithoutCutCharacter(std::string_view text) {
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const uint8_t byte = static_cast<uint8_t>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const size_t length = byte >= 0xF8   ? 0  // no character begins so
                          : byte >= 0xF0 ? 4
                          : byte >= 0xE0 ? 3
                          : byte >= 0xC0 ? 2
                                         : 1;
    return length > back ? text.substr(0, text.size() - back) : text;
  }
  return text;
}

}  // namespace

std::string CallerNameText(std::string_view name, size_t fieldCapacity, bool lineSpeaksUtf8) {
  std::string text(name);
  if (lineSpeaksUtf8) {
    const std::string_view whole = text.size() >= fieldCapacity ? WithoutCutCharacter(text) : text;
    std::string cp437;
    if (Utf8TextToCp437(whole, cp437)) text = cp437;
  }
  return BlankControls(text);
}

void DoorTakeCallerName(bool portOpen) {
  const bool utf8 = !DoorSession.LocalMode && portOpen && LineSpeaksUtf8(DoorSession.ComPort);
  DoorSession.UserFirstName =
      CallerNameText(DoorSession.UserFirstName, DoorSession.UserFirstName.capacity(), utf8);
  DoorSession.UserLastName =
      CallerNameText(DoorSession.UserLastName, DoorSession.UserLastName.capacity(), utf8);
}
