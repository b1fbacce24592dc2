/*
 * Plays a scripted user against the whole game in one thread, using the program's own idle waits
 * as the moments to act. Keys, WaitFor, CallerKeys, CallerHangsUp and Check queue steps; Run
 * installs OnIdle as the idle handler and starts the game. Each idle wait then moves the fake
 * clock, gathers what the caller was sent and lets Advance play the steps that are due. The run
 * ends through PcHalt, called by the program or by Advance once the script has run dry, and
 * ProgramEndCode turns that into the exit code.
 */
#include "tests/support/scenario.h"

#include "door/door_reset.h"
#include "door/caller_keys.h"
#include "door/environment.h"
#include "door/session.h"
#include "door/start.h"
#include "game/startup.h"
#include "game/state.h"
#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "pc/line_endpoint.h"
#include "pc/serial_machine.h"
#include "pc/text_screen.h"
#include "serial/serial.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/memory_line.h"
#include "tests/support/door_fixture.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/scripted_idle.h"
#include "tests/doubles/scripted_keyboard.h"

namespace {

constexpr int kIdleMs = 50;
// The idle handler is a plain function without an object, so it finds the running scenario here;
// null outside Run, when an idle wait moves just the clock.
Scenario* active = nullptr;

// Each row is searched by itself, so a text that wraps onto the next row is not found.
bool LocalScreenShows(const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row)
    if (ScreenRowText(row).find(text) != std::string_view::npos) return true;
  return false;
}

}  // namespace

Scenario::Scenario() {
  TestProgramLoaded();
}

// Needed when something other than PcProgramEnded leaves Run, such as an exception from a check:
// the handler would otherwise reach a destroyed scenario.
Scenario::~Scenario() {
  if (active == this) {
    active = nullptr;
    PcIdleTestSetHandler(nullptr);
  }
}

Scenario& Scenario::Args(std::initializer_list<std::string> args) {
  args_ = args;
  return *this;
}

Scenario& Scenario::Keys(std::string codes) {
  steps_.push_back({Kind::LocalKeys, std::move(codes), {}});
  return *this;
}

// The brace list keeps the leading zero byte, which a C string would end at.
Scenario& Scenario::Extended(uint8_t scanCode) {
  return Keys(std::string{'\0', static_cast<char>(scanCode)});
}

Scenario& Scenario::WaitFor(std::string text) {
  steps_.push_back({Kind::WaitText, std::move(text), {}});
  return *this;
}

// Takes effect at once, not as a step. The reset comes first, so that the line is attached to a
// fresh machine.
Scenario& Scenario::RemoteCaller() {
  PcSerialMachineReset();
  LineMemoryAttach(1);
  remote_ = true;
  return *this;
}

Scenario& Scenario::CallerKeys(std::string bytes) {
  steps_.push_back({Kind::RemoteKeys, std::move(bytes), {}});
  return *this;
}

Scenario& Scenario::CallerHangsUp() {
  steps_.push_back({Kind::HangUp, {}, {}});
  return *this;
}

Scenario& Scenario::Check(std::function<void()> check) {
  steps_.push_back({Kind::Check, "check", std::move(check)});
  return *this;
}

Scenario& Scenario::IdleLimit(int idleWaits) {
  idleLimit_ = idleWaits;
  return *this;
}

std::string Scenario::StoppedAt() const {
  if (ScriptUsedUp()) return "(script used up)";
  const Step& step = steps_[next_];
  switch (step.kind) {
    case Kind::WaitText: return "waiting for text: " + step.text;
    case Kind::LocalKeys: return "local keys: " + step.text;
    case Kind::RemoteKeys: return "caller keys: " + step.text;
    case Kind::HangUp: return "hang-up";
    case Kind::Check: return "check";
  }
  return {};
}

bool Scenario::InputPending() const {
  if (KeyboardKeyPressed()) return true;
  return remote_ && (LineHasInput(1) || (DoorPortOpen() && SerialCharReady()) ||
                     CallerKeysHeld());
}

// Without a caller nothing is ever sent, so every idle wait counts as quiet and a Check comes due
// after two.
void Scenario::CollectSent() {
  const std::string sent = remote_ ? LineMemoryTakeSent(1) : std::string();
  callerBytes_ += sent;
  quietIdles_ = sent.empty() ? quietIdles_ + 1 : 0;
}

// One call may pass several WaitFor and Check steps but plays at most one input, so the program
// can react before the next.
void Scenario::Advance() {
  while (next_ < steps_.size()) {
    const Step& step = steps_[next_];
    if (step.kind == Kind::WaitText) {
      if (!LocalScreenShows(step.text)) return;
    } else if (step.kind == Kind::Check) {
      if (quietIdles_ < 2) return;
      step.check();
    } else {
      if (InputPending()) return;  // earlier keys not read yet
      if (step.kind == Kind::LocalKeys) KeyboardTestType(step.text);
      if (step.kind == Kind::RemoteKeys) LineMemoryInject(1, step.text);
      if (step.kind == Kind::HangUp) LineMemoryHangUp(1);
    }
    ++next_;
    idleAfterScript_ = 0;
    if (step.kind != Kind::WaitText && step.kind != Kind::Check) return;  // one input per idle wait
  }
  if (InputPending()) return;
  // With the default limit of 200 the 201st idle wait counted ends the run.
  if (++idleAfterScript_ > idleLimit_) PcHalt(kScriptEnded);
}

void Scenario::OnIdle() {
  ClockTestAdvance(kIdleMs);
  if (!active) return;
  active->CollectSent();
  active->Advance();
}

int Scenario::Run() {
  std::vector<const char*> argv{"QUIZALMA"};
  for (const auto& arg : args_) argv.push_back(arg.c_str());
  PcSetCommandLine(static_cast<int>(argv.size()), argv.data());
  active = this;
  PcIdleTestSetHandler(OnIdle);
  // As the program's main: the exit chain runs also after a normal return.
  int code = ProgramEndCode([] { PcHalt(QuizAlmaMain()); });
  // Picks up what was sent after the last idle wait, such as a farewell during the exit.
  CollectSent();
  active = nullptr;
  PcIdleTestSetHandler(nullptr);
  return code;
}
