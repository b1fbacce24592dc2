// The door's local side: text for the sysop only, its colours, and the copy
// of each local line for the host's log.
#include "door/local_output.h"

#include <string>

#include "common/pstring.h"
#include "door/session.h"
#include "pc/terminal_view.h"
#include "pc/text_screen.h"

namespace {

// Local-only text of the current line not yet copied to the host's log.
PString<255> pendingLogLine;

void LogText(std::string_view text) {
  std::string line = pendingLogLine.str();
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 32) line += c;
  pendingLogLine = line;
}

void LogLineEnd() {
  if (!pendingLogLine.empty()) HostLogLine(pendingLogLine);
  pendingLogLine = "";
}

}  // namespace

void LocalOutputReset() { pendingLogLine = ""; }

void LocalWrite(std::string_view text) {
  ScreenWrite(text);
  LogText(text);
}

void LocalWriteLn(std::string_view text) {
  ScreenWriteLn(text);
  LogText(text);
  LogLineEnd();
}

void LocalFlushLog() { LogLineEnd(); }

void LocalSetForeground(int color) {
  if (DoorSession.ColorDisplay) ScreenTextColor(color);
  // Stored on a monochrome screen too. EndStatusFrame takes the colours it puts back after a
  // status line drawing from here.
  DoorSession.LastLocalForeground = static_cast<uint8_t>(color);
}

void LocalSetBackground(int color) {
  if (DoorSession.ColorDisplay) ScreenTextBackground(color);
  DoorSession.LastLocalBackground = static_cast<uint8_t>(color);
}

void LocalSetColors(int foreground, int background) {
  LocalSetForeground(foreground);
  LocalSetBackground(background);
}

void LocalClearScreen() { ScreenClrScr(); }
