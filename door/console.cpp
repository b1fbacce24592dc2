#include "door/console.h"

#include <string>

#include "common/text.h"
#include "door/caller_keys.h"
#include "door/environment.h"
#include "door/exits.h"
#include "door/local_output.h"
#include "door/session.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "serial/serial.h"

namespace {

constexpr char kEsc = '\x1b';
constexpr int kLowTimeThreshold = 1;  // minutes
// ANSI colour digit (after 3 or 4) of a PC colour 0-7.
constexpr char kAnsiDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

// A string to the caller: nothing in local mode; the carrier is tested once
// before the first character, and again only when a wait for clear-to-send
// finds it gone; the string reaches the line in one write.
void RemoteSend(std::string_view text) {
  if (DoorSession.LocalMode) return;
  if (!SerialCarrier()) DoorCarrierLost();
  if (!SerialSendText(text)) DoorCarrierLost();
}

// A move past the window's right edge is ignored by the screen.
void LocalCursorRight(int columns) {
  if (columns > 0) ScreenGotoXY(ScreenWhereX() + columns, ScreenWhereY());
}

// With the local screen off nothing is drawn: a run of text only moves the
// cursor right, while CR, LF and BS still move it as on screen, so that output
// steered by the cursor (the sysop chat) keeps to its rows for the caller.
void LocalCursorSkip(std::string_view text) {
  int run = 0;
  auto skipRun = [&run] {
    LocalCursorRight(run);
    run = 0;
  };
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == '\b') {
      skipRun();
      ScreenWriteChar(static_cast<uint8_t>(c));
    } else if (c != '\a') {
      ++run;
    }
  }
  skipRun();
}

void LocalText(std::string_view text) {
  if (DoorSession.LocalScreenOff)
    LocalCursorSkip(text);
  else
    ScreenWrite(text);
}

int ColorClass(int foreground) { return foreground / 8; }  // plain, bright, blinking, blinking bright

// The attribute prefix for a change of foreground class.
std::string_view ClassPrefix(int newForeground, int oldForeground) {
  static constexpr const char* kPrefix[4][4] = {
      {"", "0;", "0;", "0;"},
      {"1;", "", "0;1;", "0;1;"},
      {"5;", "0;5;", "", "0;5;"},
      {"1;5;", "5;", "1;", ""},
  };
  return kPrefix[ColorClass(newForeground)][ColorClass(oldForeground)];
}

std::string ForegroundCode(int color) { return std::string("3") + kAnsiDigit[color % 8]; }
std::string BackgroundCode(int color) { return std::string("4") + kAnsiDigit[color % 8]; }

// The sequence for a new foreground against the old one. The background is
// named after a reset of the attributes unless it is black, and otherwise
// only when the change sets it too.
std::string ForegroundSequence(int color, int background, bool settingBackground) {
  const std::string_view prefix = ClassPrefix(color, DoorSession.CurrentForeground);
  const bool reset = prefix.starts_with("0;");
  std::string seq = std::string(1, kEsc) + "[";
  seq += prefix;
  seq += ForegroundCode(color);
  if (reset ? background != 0 : settingBackground) seq += ";" + BackgroundCode(background);
  return seq + "m";
}

void (*statusRefreshHook)() = nullptr;
void (*timeLimitHook)() = nullptr;
uint8_t (*hotKeyHook)(int functionKey) = nullptr;

// A key wait that refreshes the status line runs. The game polls
// DoorKeyPressed for a key not yet typed, and how many polls of that wait
// have passed since its last time-limit check.
bool inKeyWait = false;
bool inKeyPoll = false;
uint32_t keyPolls = 0;

// The polls at which a wait refreshes the status line and enforces the time
// limit: the first and every 1001 after.
constexpr uint32_t kPollsPerCheck = 1001;

// The check of one such poll: the refresh, which ends the call when no whole
// minute is left, or the time limit alone where the line is not refreshed.
void CheckAtPoll(uint32_t& polls, bool refreshesStatus) {
  if (++polls == 1) {
    if (refreshesStatus && DoorSession.StatusLineOn && statusRefreshHook)
      statusRefreshHook();
    else if (timeLimitHook)
      timeLimitHook();
  }
  if (polls >= kPollsPerCheck) polls = 0;
}

const std::string kAttributesOff = std::string(1, kEsc) + "[0m";

// One poll of the key wait; 0 when it yields no key.
uint8_t PollKey(CallerKeyUse use) {
  uint8_t key = 0;
  if (!DoorSession.LocalMode) {
    if (!SerialCarrier()) DoorCarrierLost();
    key = CallerKeyRead(use);
    if (key != 0) DoorSession.LastKeyRemote = true;
  }
  if (KeyboardKeyPressed()) {
    key = KeyboardReadKey();
    if (key == KeyCode::Extended) {
      uint8_t scan = KeyboardReadKey();
      if (scan >= Scan::F1 && scan <= Scan::F10 && hotKeyHook) key = hotKeyHook(scan - Scan::F1 + 1);
      if (scan == Scan::Up) key = CallerArrowUp();
      if (scan == Scan::Down) key = CallerArrowDown();
    }
  }
  return key;
}

// One wait: polls until a key arrives. The flag that a wait refreshing the
// status line runs is taken down however the wait ends; a wait inside a
// wait (the chat) leaves it up for the outer one.
uint8_t WaitForKey(CallerKeyUse use) {
  struct KeyWaitMark {
    bool outer = inKeyWait;
    KeyWaitMark() { inKeyWait = outer || statusRefreshHook != nullptr; }
    ~KeyWaitMark() { inKeyWait = outer; }
  } mark;
  DoorSession.LastKeyRemote = false;
  IdlePollCounter idle;
  uint32_t checkPolls = 0;
  for (;;) {
    uint8_t key = PollKey(use);
    if (key == 0 && idle.Missed()) {
      // Before the wait sleeps, a caller's ESC with nothing after it is final.
      if (!DoorSession.LocalMode && CallerKeysSettleNow()) key = PollKey(use);
      if (key == 0) GiveUpTimeSlice();
    }
    CheckAtPoll(checkPolls, true);
    if (key != 0) return key;
  }
}

}  // namespace

void DoorSetKeyWaitHooks(void (*statusRefresh)(), void (*timeLimit)(),
                         uint8_t (*hotKey)(int functionKey)) {
  statusRefreshHook = statusRefresh;
  timeLimitHook = timeLimit;
  hotKeyHook = hotKey;
}

void DoorWrite(std::string_view text) {
  RemoteSend(text);
  LocalText(text);
}

void DoorWriteLn(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  RemoteSend(line);
  LocalText(text);
  ScreenWriteLn();
}

void DoorWriteChar(uint8_t ch) {
  if (!DoorSession.LocalMode &&
      !SerialSendText(std::string_view(reinterpret_cast<const char*>(&ch), 1)))
    DoorCarrierLost();
  if (DoorSession.LocalScreenOff)
    LocalCursorSkip(std::string_view(reinterpret_cast<const char*>(&ch), 1));
  else
    ScreenWriteChar(ch);
}

void DoorWriteStored(std::string_view text) {
  RemoteSend(BlankControls(text));
  if (DoorSession.LocalScreenOff)
    LocalCursorRight(static_cast<int>(text.size()));
  else
    ScreenWriteGlyphs(text);
}

void DoorGotoXY(int column, int row) {
  RemoteSend(std::string(1, kEsc) + "[" + std::to_string(row) + ";" + std::to_string(column) + "f");
  ScreenGotoXY(column, row);
}

void DoorClearScreen() {
  RemoteSend(std::string(1, kEsc) + "[2J");
  if (DoorSession.LocalScreenOff) {
    LocalSetForeground(DoorSession.StatusForeground);
    LocalSetBackground(DoorSession.StatusBackground);
  }
  LocalSetBackground(Colour::Black);
  ScreenClrScr();
  if (DoorSession.LocalScreenOff) {
    std::string_view name = kProgramName;
    ScreenGotoXY(static_cast<int>((kScreenColumns - name.size()) / 2), 10);
    ScreenWrite(name);
    ScreenGotoXY(26, 12);
    ScreenWrite("Local screen mode turned off.");
    ScreenGotoXY(1, 1);
  }
}

void DoorClearEol() {
  RemoteSend(std::string(1, kEsc) + "[K");
  ScreenClrEol();
}

void DoorSetForeground(int color) {
  if (color < 0 || color > 31 || color == DoorSession.CurrentForeground) return;
  if (!DoorSession.LocalScreenOff) LocalSetForeground(color);
  if (!DoorSession.LocalMode) {
    if (color == Colour::LightGrey && DoorSession.CurrentBackground == Colour::Black)
      RemoteSend(kAttributesOff);
    else
      RemoteSend(ForegroundSequence(color, DoorSession.CurrentBackground, false));
  }
  DoorSession.CurrentForeground = static_cast<uint8_t>(color);
}

void DoorSetBackground(int color) {
  if (color < 0 || color > 7 || color == DoorSession.CurrentBackground) return;
  if (!DoorSession.LocalScreenOff) LocalSetBackground(color);
  DoorSession.CurrentBackground = static_cast<uint8_t>(color);
  if (DoorSession.LocalMode) return;
  if (DoorSession.CurrentForeground == Colour::LightGrey && color == Colour::Black)
    RemoteSend(kAttributesOff);
  else
    RemoteSend(std::string(1, kEsc) + "[" + BackgroundCode(color) + "m");
}

void DoorSetColors(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 7) return;
  bool sameForeground = foreground == DoorSession.CurrentForeground;
  bool sameBackground = background == DoorSession.CurrentBackground;
  if (sameForeground && sameBackground) return;
  if (sameForeground) return DoorSetBackground(background);
  if (sameBackground) return DoorSetForeground(foreground);

  if (!DoorSession.LocalScreenOff) {
    LocalSetForeground(foreground);
    LocalSetBackground(background);
  }
  if (!DoorSession.LocalMode) {
    if (foreground == 7 && background == 0)
      RemoteSend(kAttributesOff);
    else
      RemoteSend(ForegroundSequence(foreground, background, true));
  }
  DoorSession.CurrentForeground = static_cast<uint8_t>(foreground);
  DoorSession.CurrentBackground = static_cast<uint8_t>(background);
}

namespace {

uint8_t ReadKey(CallerKeyUse use) {
  for (;;) {
    uint8_t key = WaitForKey(use);
    if (key != 1 && key != 14) return key;
  }
}

}  // namespace

uint8_t DoorReadKey() { return ReadKey(CallerKeyUse::Single); }

uint8_t DoorReadLineKey() { return ReadKey(CallerKeyUse::Line); }

void DoorSetArrowKeys(uint8_t up, uint8_t down) { CallerKeysSetArrows(up, down); }

// A caller who hangs up while the game polls for a key ends the call at once,
// not only when the screen is next written to (which at a question may be a
// minute later, when the time display changes). The polls from one key to
// the next are a wait of their own for the time limit (the question waits
// and the typed-answer line never reach the key wait while nothing is typed).
bool DoorInKeyWait() { return inKeyWait; }
bool DoorInKeyPoll() { return inKeyPoll; }

void DoorConsoleReset() {
  inKeyWait = false;
  inKeyPoll = false;
  keyPolls = 0;
}

bool DoorKeyPressed() {
  if (!DoorSession.LocalMode && !SerialCarrier()) DoorCarrierLost();
  CheckAtPoll(keyPolls, false);
  const bool pressed =
      (!DoorSession.LocalMode && CallerKeyWaiting()) || KeyboardKeyPressed();
  inKeyPoll = !pressed;
  if (pressed) keyPolls = 0;
  return pressed;
}

int32_t DoorSecondsSinceStart(int hour, int minute, int second) {
  const WallClockTime& start = DoorSession.StartTime;
  if (hour < start.hour) hour += 24;
  return (int32_t(hour) * 3600 + minute * 60 + second) -
         (int32_t(start.hour) * 3600 + int32_t(start.minute) * 60 + start.second);
}

ElapsedTime DoorElapsed() {
  const DosTime now = ClockGetTime();
  const int32_t d = DoorSecondsSinceStart(now.hour, now.minute, now.second);
  ElapsedTime e{};
  e.hours = d >= 3600 ? d / 3600 : 0;
  int32_t rest = d - e.hours * 3600;
  e.minutes = rest >= 60 ? rest / 60 : 0;
  e.seconds = rest - e.minutes * 60;
  return e;
}

bool DoorTimeOver() { return kLowTimeThreshold > DoorMinutesLeft(); }

uint16_t DoorMinutesUsed() {
  ElapsedTime e = DoorElapsed();
  return static_cast<uint16_t>(e.hours * 60 + e.minutes);
}

int16_t DoorMinutesLeft() {
  return static_cast<int16_t>(DoorSession.MinutesAllowed - DoorMinutesUsed() + DoorSession.TimeAdjust);
}

void DoorDelay(int milliseconds) { ClockDelay(milliseconds); }
