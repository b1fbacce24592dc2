#pragma once
// Whole runs of the door game in-process: QuizAlmaMain with a command line,
// a script of local keys (and, over the in-memory line, caller keys), on the
// fake clock. Ending the program (PcHalt) returns here with its exit code.
//
//   ScratchDir dir;
//   WriteFile("QUIZALMA.CFG", CrLfLines({"10", "2", ...}));
//   Scenario run;
//   run.Args({"QUIZALMA.CFG", "/L"})
//       .WaitFor("first name")   // until the local screen shows the text
//       .Keys("mary\r")          // typed once the program waits for input
//       .Keys("smith\r");
//   EXPECT_EQ(run.Run(), 0);
//   EXPECT_EQ(LocalRow(3), ...);
//
// The script advances whenever the program gives up a time slice (every idle
// wait of a key wait, about every 100 polls): a WaitFor step is passed once
// the text is on the local screen, a key step is typed once every key typed
// before (on either side) has been read. A remote run should begin with a
// WaitFor of the first screen, so that the RIP probe of the start-up does not
// take the caller's first keys as its answer. Every idle wait advances the fake clock by 50 ms.
// When the script is used up and the program has waited idle for another
// IdleLimit() waits, the run is ended with exit code kScriptEnded.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "pc/program.h"
#include "tests/doubles/program_end.h"

class Scenario {
 public:
  static constexpr int kScriptEnded = 250;

  // Every PC test double, the serial line, DoorSession and the game state as
  // at program load (the multitasker detected).
  Scenario();
  ~Scenario();

  Scenario& Args(std::initializer_list<std::string> args);  // after the program name
  Scenario& Keys(std::string codes);                          // local keyboard
  Scenario& Extended(uint8_t scanCode);                       // local F1, arrows ...
  Scenario& WaitFor(std::string text);                        // on the local screen
  // A caller on COM1 over the in-memory line (the drop file must name COM1).
  Scenario& RemoteCaller();
  Scenario& CallerKeys(std::string bytes);  // typed once earlier bytes were read
  Scenario& CallerHangsUp();
  // Runs the check once the output has settled (two idle waits in a row with
  // nothing new for the caller), e.g. to compare both screens mid-run.
  Scenario& Check(std::function<void()> check);
  Scenario& IdleLimit(int idleWaits);                         // default 200
  // Runs QuizAlmaMain until the program ends; the exit code.
  int Run();

  // Every byte sent to the caller during the run.
  const std::string& CallerBytes() const { return callerBytes_; }

  bool ScriptUsedUp() const { return next_ >= steps_.size(); }
  // Text of the step the script stopped at, for failure messages.
  std::string StoppedAt() const;

 private:
  enum class Kind { LocalKeys, WaitText, RemoteKeys, HangUp, Check };
  struct Step {
    Kind kind;
    std::string text;
    std::function<void()> check;
  };
  static void OnIdle();
  void Advance();
  bool InputPending() const;
  void CollectSent();

  std::vector<std::string> args_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int idleLimit_ = 200;
  int idleAfterScript_ = 0;
  int quietIdles_ = 0;
  bool remote_ = false;
  std::string callerBytes_;
};

// The exit code an operation ends the program with, or -1 when it returns.
template <typename Operation>
int ProgramEndCode(Operation operation) {
  try {
    operation();
  } catch (const PcProgramEnded& ended) {
    return ended.exitCode;
  }
  return -1;
}
