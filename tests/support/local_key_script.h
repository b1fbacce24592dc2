#pragma once
// A script of local keys and checks for the programs that run on the local
// screen and keyboard alone (the topic maker, the setup program), played
// whenever the program waits for a key with none waiting: a key step is typed
// once every key typed before was read, a check runs at the first wait after
// the keys before it were read. Each such wait is a time slice of 50 ms on the
// fake clock. When the script is used up and the program waits again, the run
// ends with kScriptEnded.
//
// A program's script derives from it (class EditorScript : public
// LocalKeyScript<EditorScript>) so that chained steps keep its own type.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/scripted_idle.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/support/scenario.h"

template <class Script>
class LocalKeyScript {
 public:
  static constexpr int kScriptEnded = 250;

  LocalKeyScript(const LocalKeyScript&) = delete;
  LocalKeyScript& operator=(const LocalKeyScript&) = delete;

  Script& Keys(std::string codes) {
    steps_.push_back({std::move(codes), {}});
    return Self();
  }
  Script& Extended(uint8_t scanCode) { return Keys(std::string{'\0', char(scanCode)}); }
  Script& Check(std::function<void()> check) {
    steps_.push_back({{}, std::move(check)});
    return Self();
  }
  bool ScriptUsedUp() const { return next_ >= steps_.size(); }

  // Runs one operation (a whole program, an input field, a prompt) with the
  // script's keys; the exit code when it ends the program, -1 when it returns.
  int RunOperation(const std::function<void()>& operation) {
    active = this;
    PcIdleTestSetHandler(OnIdle);
    const int code = ProgramEndCode(operation);
    active = nullptr;
    PcIdleTestSetHandler(nullptr);
    return code;
  }

 protected:
  LocalKeyScript() = default;
  ~LocalKeyScript() {
    if (active == this) {
      active = nullptr;
      PcIdleTestSetHandler(nullptr);
    }
  }

 private:
  struct Step {
    std::string keys;
    std::function<void()> check;
  };

  Script& Self() { return static_cast<Script&>(*this); }

  static void OnIdle() {
    ClockTestAdvance(50);
    if (active == nullptr || KeyboardKeyPressed()) return;
    while (active->next_ < active->steps_.size()) {
      const Step& step = active->steps_[active->next_++];
      if (step.check) {
        step.check();
        continue;
      }
      KeyboardTestType(step.keys);
      return;
    }
    PcHalt(kScriptEnded);
  }

  static inline LocalKeyScript* active = nullptr;
  std::vector<Step> steps_;
  size_t next_ = 0;
};
