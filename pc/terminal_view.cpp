// The sysop's terminal as a window onto the text screen. Every cell is drawn
// as its code page 437 glyph through curses, so no byte a caller sent can act
// on the terminal; a shadow copy keeps refreshes cheap.
#include "pc/terminal_view.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/cp437.h"
#include "pc/program.h"
#include "pc/text_screen.h"

namespace {

// A row as UTF-8: up to 3 bytes per cell.
constexpr int kRowBytes = kScreenColumns * 3;

struct ViewState {
  bool headless = true;
  SCREEN* screen = nullptr;
  FILE* out = nullptr;
  FILE* in = nullptr;
  int inFd = -1;
  int outFd = -1;
  bool sixteenColors = false;
  bool colors = false;
  bool redrawAll = true;
  int termRows = 0, termColumns = 0;
  uint8_t shadow[kScreenBytes] = {};
  int cursorColumn = 0, cursorRow = 0;
  bool cursorShown = false;
  // For the signal-handler restore: curses' own reset strings and the modes
  // the terminal had before the view started.
  char resetSequence[256] = {};
  size_t resetLength = 0;
  char clearSequence[64] = {};
  size_t clearLength = 0;
  struct termios savedModes = {};
  bool haveSavedModes = false;
};
ViewState view;
bool exitHookInstalled = false;
// The keyboard's break checking: Ctrl-C is the terminal's interrupt only
// while it is on.
bool breakKeys = false;

void SetBreakMode() {
  if (breakKeys) {
    cbreak();
  } else {
    raw();
  }
}

constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Pair 0 is the terminal's default, set to light grey on black; the xor puts
// that combination on it.
short PairFor(int fg, int bg) {
  return static_cast<short>(view.sixteenColors ? (bg * 16 + fg) ^ 7 : (bg * 8 + (fg & 7)) ^ 7);
}

void InitColors() {
  view.colors = has_colors();
  if (!view.colors) return;
  start_color();
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  view.sixteenColors = COLORS >= 16 && COLOR_PAIRS >= 128;
  const int foregrounds = view.sixteenColors ? 16 : 8;
  if (!view.sixteenColors && COLOR_PAIRS < 64) {
    view.colors = false;
    return;
  }
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      const short pair = PairFor(fg, bg);
      if (pair == 0) continue;
      init_pair(pair, static_cast<short>(kCursesColor[fg & 7] + (fg & 8)), kCursesColor[bg]);
    }
  }
}

void DrawCell(int column, int row, uint8_t ch, uint8_t attr) {
  const int fg = AttrForeground(attr);
  const int bg = AttrBackground(attr);
  attr_t look = AttrBlinks(attr) ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (view.colors) {
    pair = PairFor(fg, bg);
    if (!view.sixteenColors && (fg & 8)) look |= A_BOLD;
  } else {
    if (fg & 8) look |= A_BOLD;
    if (bg != 0) look |= A_REVERSE;
  }
  const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(ch)), L'\0'};
  cchar_t cell;
  setcchar(&cell, glyph, look, pair, nullptr);
  mvadd_wch(row - 1, column - 1, &cell);
}

void DrawSizeWarning() {
  if (view.termRows >= kScreenRows && view.termColumns >= kScreenColumns) return;
  char text[160];
  std::snprintf(text, sizeof text,
                " Terminal is %dx%d, smaller than the 80x25 local screen: part of it is hidden ",
                view.termColumns, view.termRows);
  attrset(A_REVERSE | A_BOLD);
  mvaddnstr(view.termRows - 1, 0, text, view.termColumns);
  attrset(A_NORMAL);
}

// Every call allocates nothing and uses only the screen memory, so the
// signal-handler restore can use it too.
int RowUtf8(int row, char* out) {
  const uint8_t* cells = &TextScreen.video[(row - 1) * kScreenColumns * 2];
  int last = kScreenColumns;
  while (last > 0 && (cells[(last - 1) * 2] == ' ' || cells[(last - 1) * 2] == 0)) --last;
  int length = 0;
  for (int column = 0; column < last; ++column) length += Cp437ToUtf8(cells[column * 2], out + length);
  return length;
}

int LastNonEmptyRow() {
  char row[kRowBytes];
  int last = kScreenRows;
  while (last > 0 && RowUtf8(last, row) == 0) --last;
  return last;
}

// What the local screen last showed, as plain text from the terminal's top
// line (after its clear sequence), each row ending its line so the shell's
// prompt starts on a line of its own. When that would scroll the first row
// away, the last row (the door's status line) gives way.
// Only write(2), so the signal-handler restore can use it too.
void WriteLastScreen() {
  const int fd = view.outFd;
  if (write(fd, view.clearSequence, view.clearLength) < 0) return;
  int rows = LastNonEmptyRow();
  if (view.termRows > 1 && rows >= view.termRows) rows = view.termRows - 1;
  char text[kRowBytes + 1];
  for (int row = 1; row <= rows; ++row) {
    int length = RowUtf8(row, text);
    text[length++] = '\n';
    if (write(fd, text, static_cast<size_t>(length)) < 0) return;
  }
}

// Copies a capability's string behind what the buffer holds, without the
// padding delays ("$<5>") that only curses' own output routine understands;
// skipped when the terminal lacks it or it does not fit.
void AppendCapability(const char* capability, char* buffer, size_t room, size_t* length) {
  const char* value = tigetstr(const_cast<char*>(capability));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  std::string text;
  for (const char* at = value; *at != '\0'; ++at) {
    const char* close = at[0] == '$' && at[1] == '<' ? std::strchr(at, '>') : nullptr;
    if (close != nullptr) {
      at = close;
    } else {
      text += *at;
    }
  }
  if (*length + text.size() > room) return;
  std::memcpy(buffer + *length, text.data(), text.size());
  *length += text.size();
}

void SaveTerminalSequences() {
  view.resetLength = 0;
  for (const char* capability : {"sgr0", "cnorm", "rmcup"}) {
    AppendCapability(capability, view.resetSequence, sizeof view.resetSequence, &view.resetLength);
  }
  view.clearLength = 0;
  AppendCapability("clear", view.clearSequence, sizeof view.clearSequence, &view.clearLength);
  // Without a clear sequence the text at least starts on a line of its own.
  if (view.clearLength == 0) {
    std::memcpy(view.clearSequence, "\r\n", 2);
    view.clearLength = 2;
  }
}

// Terminals that ignore keypad-transmit mode, and multiplexers, send the
// normal-mode forms of the cursor keys; accept those as well.
void DefineCommonKeys() {
  const struct {
    const char* sequence;
    int key;
  } keys[] = {
      {"\x1b[A", KEY_UP},   {"\x1b[B", KEY_DOWN},  {"\x1b[C", KEY_RIGHT}, {"\x1b[D", KEY_LEFT},
      {"\x1bOA", KEY_UP},   {"\x1bOB", KEY_DOWN},  {"\x1bOC", KEY_RIGHT}, {"\x1bOD", KEY_LEFT},
      {"\x1b[H", KEY_HOME}, {"\x1b[F", KEY_END},   {"\x1bOH", KEY_HOME},  {"\x1bOF", KEY_END},
      {"\x1b[1~", KEY_HOME}, {"\x1b[4~", KEY_END}, {"\x1b[7~", KEY_HOME}, {"\x1b[8~", KEY_END},
      {"\x1b[2~", KEY_IC},  {"\x1b[3~", KEY_DC},   {"\x1b[5~", KEY_PPAGE}, {"\x1b[6~", KEY_NPAGE},
      // F11, F12 and Shift-F1 ... Shift-F10 (curses' F13 ... F22) as xterm
      // sends them.
      {"\x1b[23~", KEY_F(11)}, {"\x1b[24~", KEY_F(12)},
      {"\x1b[1;2P", KEY_F(13)}, {"\x1b[1;2Q", KEY_F(14)}, {"\x1b[1;2R", KEY_F(15)},
      {"\x1b[1;2S", KEY_F(16)}, {"\x1b[15;2~", KEY_F(17)}, {"\x1b[17;2~", KEY_F(18)},
      {"\x1b[18;2~", KEY_F(19)}, {"\x1b[19;2~", KEY_F(20)}, {"\x1b[20;2~", KEY_F(21)},
      {"\x1b[21;2~", KEY_F(22)},
  };
  for (const auto& k : keys) {
    if (key_defined(k.sequence) == 0) define_key(k.sequence, k.key);
  }
}

void RingBell() { beep(); }

bool UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return true;
  return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
}

void CloseFiles() {
  if (view.out) std::fclose(view.out);
  if (view.in) std::fclose(view.in);
  view.out = nullptr;
  view.in = nullptr;
}

}  // namespace

void TerminalViewOpen(bool headless) {
  if (headless) {
    view.headless = true;
    return;
  }
  if (!TerminalViewOpenTerminal(STDIN_FILENO, STDOUT_FILENO, nullptr)) {
    HostLogLine("The terminal cannot show the local screen; running without it.");
  }
}

bool TerminalViewHeadless() { return view.headless; }

bool TerminalViewOpenTerminal(int inFd, int outFd, const char* termType) {
  TerminalViewClose();
  UseUtf8Locale();
  view.haveSavedModes = tcgetattr(inFd, &view.savedModes) == 0;
  const int inCopy = dup(inFd);
  const int outCopy = dup(outFd);
  view.in = inCopy >= 0 ? fdopen(inCopy, "r") : nullptr;
  view.out = outCopy >= 0 ? fdopen(outCopy, "w") : nullptr;
  if (view.in == nullptr || view.out == nullptr) {
    if (view.in == nullptr && inCopy >= 0) close(inCopy);
    if (view.out == nullptr && outCopy >= 0) close(outCopy);
    CloseFiles();
    return false;
  }
  view.screen = newterm(termType, view.out, view.in);
  if (view.screen == nullptr) {
    CloseFiles();
    return false;
  }
  set_term(view.screen);
  view.inFd = inFd;
  view.outFd = outFd;
  view.headless = false;
  SetBreakMode();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  set_escdelay(25);
  DefineCommonKeys();
  InitColors();
  SaveTerminalSequences();
  ScreenBellHook = RingBell;
  view.redrawAll = true;
  if (!exitHookInstalled) {
    std::atexit(TerminalViewClose);
    exitHookInstalled = true;
  }
  PcSetHostDisplay(TerminalViewClose, TerminalViewEmergencyRestore);
  TerminalViewRefresh();
  return true;
}

void TerminalViewRefresh() {
  if (view.headless) return;
  const TextScreenState& s = TextScreen;
  const bool cursorShown = !s.cursorHidden;
  if (LINES != view.termRows || COLS != view.termColumns) view.redrawAll = true;
  if (!view.redrawAll && std::memcmp(view.shadow, s.video, kScreenBytes) == 0 &&
      s.cursorColumn == view.cursorColumn && s.cursorRow == view.cursorRow &&
      cursorShown == view.cursorShown) {
    return;
  }
  if (view.redrawAll) {
    view.termRows = LINES;
    view.termColumns = COLS;
    erase();
    clearok(stdscr, TRUE);
  }
  for (int row = 1; row <= kScreenRows && row <= view.termRows; ++row) {
    for (int column = 1; column <= kScreenColumns && column <= view.termColumns; ++column) {
      const int at = ((row - 1) * kScreenColumns + column - 1) * 2;
      if (view.redrawAll || view.shadow[at] != s.video[at] || view.shadow[at + 1] != s.video[at + 1]) {
        DrawCell(column, row, s.video[at], s.video[at + 1]);
      }
    }
  }
  DrawSizeWarning();
  std::memcpy(view.shadow, s.video, kScreenBytes);
  view.cursorColumn = s.cursorColumn;
  view.cursorRow = s.cursorRow;
  view.cursorShown = cursorShown;
  view.redrawAll = false;
  const bool cursorVisible = cursorShown && s.cursorRow <= view.termRows && s.cursorColumn <= view.termColumns;
  curs_set(cursorVisible ? 1 : 0);
  if (cursorVisible) move(s.cursorRow - 1, s.cursorColumn - 1);
  wnoutrefresh(stdscr);
  doupdate();
}

namespace {

// The terminal given back, with the last screen as text on it or without.
void ReleaseTerminal(bool showLastScreen) {
  if (view.headless || view.screen == nullptr) return;
  if (showLastScreen) TerminalViewRefresh();
  endwin();
  std::fflush(view.out);
  if (showLastScreen) WriteLastScreen();
  delscreen(view.screen);
  view.screen = nullptr;
  CloseFiles();
  view.headless = true;
  view.inFd = view.outFd = -1;
  ScreenBellHook = nullptr;
}

}  // namespace

void TerminalViewClose() { ReleaseTerminal(true); }

void TerminalViewStandAside() { ReleaseTerminal(false); }

void TerminalViewResized() { view.redrawAll = true; }

void TerminalViewEmergencyRestore() {
  if (view.headless) return;
  view.headless = true;
  if (write(view.outFd, view.resetSequence, view.resetLength) < 0) return;
  if (view.haveSavedModes) tcsetattr(view.inFd, TCSANOW, &view.savedModes);
  WriteLastScreen();
}

int TerminalViewInputFd() { return view.headless ? -1 : view.inFd; }

void TerminalViewSetBreakKeys(bool on) {
  breakKeys = on;
  if (!view.headless) SetBreakMode();
}

bool hostLogEnabled = true;

void HostLogSetEnabled(bool enabled) { hostLogEnabled = enabled; }

void HostLogLine(std::string_view line) {
  if (!view.headless || !hostLogEnabled) return;
  std::string text;
  text.reserve(line.size() + 1);
  for (char c : line) {
    char glyph[3];
    text.append(glyph, static_cast<size_t>(Cp437ToUtf8(static_cast<uint8_t>(c), glyph)));
  }
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}
