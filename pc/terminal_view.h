#pragma once
// The sysop's view of the text screen on the controlling terminal (ncurses).
// Cells are shown as the Unicode glyphs of their code page 437 characters;
// a cell's byte never reaches the terminal raw.
#include <string_view>

// Starts the view on the controlling terminal. Headless (nothing shown, the
// screen is still kept in memory) when there is no terminal or when the
// terminal is the caller's line.
void TerminalViewOpen(bool headless);
bool TerminalViewHeadless();
// Starts the view on the given terminal descriptors, with the terminal type
// given (null: $TERM). False (and headless) when curses cannot use it.
bool TerminalViewOpenTerminal(int inFd, int outFd, const char* termType);
// Brings the real terminal up to date with the text screen; cheap when
// nothing changed. Called before every wait for a key and every delay.
void TerminalViewRefresh();
// Restores the terminal and then shows what the local screen last showed as
// plain text from the terminal's top line, so that an error shown just before
// the end stays readable. Safe to call more than once and from the exit path.
void TerminalViewClose();
// The terminal turns out to be the caller's line (a drop file hands the door
// standard input/output): the view lets go of it without writing the local
// screen there, and the screen goes on headless.
void TerminalViewStandAside();
// The terminal changed its size: the next refresh redraws everything.
void TerminalViewResized();
// Async-signal-safe restore for a crash or a second termination signal:
// writes the terminal's saved reset sequence, puts back its modes and shows
// the last screen's text as the close does.
void TerminalViewEmergencyRestore();
// The file descriptor the local keyboard is read from, or -1 when headless.
int TerminalViewInputFd();
// Break checking on: Ctrl-C on the terminal is its interrupt (a termination
// signal); off: an ordinary key. Kept for a view opened later.
void TerminalViewSetBreakKeys(bool on);

// A local-only message that a headless screen would hide (start-up errors,
// carrier loss, time over): written to standard error as one plain line when
// headless, ignored otherwise.
void HostLogLine(std::string_view line);
// Off when standard error is the caller's line itself (one pseudo terminal
// for all three descriptors): local messages must not reach the caller.
void HostLogSetEnabled(bool enabled);
