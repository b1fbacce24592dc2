#pragma once
// Local-only output (start-up messages, carrier loss, status line), never
// sent to the caller, also while the local screen is off. When the screen is
// headless each line also goes to standard error (control characters left
// out), so the board's log shows why the door ended.
#include <string_view>

// No local line pending for the host's log (program start; tests).
void LocalOutputReset();
void LocalWrite(std::string_view text);
void LocalWriteLn(std::string_view text = {});
// Logs a line begun with LocalWrite that will get no line end.
void LocalFlushLog();
// The local side's colours, as the console sets them: left alone on a
// monochrome screen (ColorDisplay clear), always remembered as the last local
// colours.
void LocalSetColors(int foreground, int background);
void LocalSetForeground(int color);
void LocalSetBackground(int color);
// Clears the local output window.
void LocalClearScreen();
