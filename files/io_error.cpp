#include "files/io_error.h"

#include <string>

#include "pc/event_log.h"
#include "pc/program.h"
#include "pc/terminal_view.h"
#include "pc/text_screen.h"

// Written straight to the local screen: the error may come from below the
// door console or before it exists, and the caller is told nothing.
void FatalIoError(int dosError, std::string_view fileName) {
  std::string text = IoErrorText(dosError, fileName);
  ScreenTextColor(7);
  ScreenTextBackground(0);
  if (ScreenWhereX() != 1) ScreenWriteLn();
  ScreenWriteLn(text);
  HostLogLine(text);
  EventLogWrite("end: " + text);
  PcHalt(dosError);
}
