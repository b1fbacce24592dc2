#pragma once
// QUIZCONF run in-process on the test doubles, with a script of local keys.
//
//   ScratchDir dir;
//   SetupRun run;
//   run.Keys(FormKeys(SampleAnswers()))
//      .Check([] { EXPECT_EQ(ScreenCellChar(3, 4), ' '); })  // once every key before was read
//      .Keys("y");
//   EXPECT_EQ(run.Run(), 0);
//
// Steps advance whenever the program waits for a key with none left: keys are
// typed, checks run. When the script is used up and the program still waits,
// the run ends with kScriptEnded.
#include <functional>
#include <string>
#include <vector>

class SetupRun {
 public:
  static constexpr int kScriptEnded = 250;

  SetupRun();  // every PC test double reset
  ~SetupRun();
  SetupRun(const SetupRun&) = delete;
  SetupRun& operator=(const SetupRun&) = delete;

  SetupRun& Keys(std::string codes);
  SetupRun& Check(std::function<void()> check);
  int Run();  // QuizConfMain to its end; the exit code
  bool ScriptUsedUp() const { return next_ >= steps_.size(); }

 private:
  struct Step {
    std::string keys;
    std::function<void()> check;
  };
  static void OnIdle();

  std::vector<Step> steps_;
  size_t next_ = 0;
};

// The answers of one pass through the form, as typed (without Enter), entry 1
// to 17: Mary Smith of Midnight Harbor BBS, 25 questions, 3 make-up days,
// mono, DOORSYS on COM1 without FOSSIL, no locked rate, 03e8 5, 45 minutes,
// status line 15 on 1.
struct FormAnswers {
  std::string entry[17];
  std::string& operator[](int number) { return entry[number - 1]; }
};
FormAnswers SampleAnswers();
// Each answer followed by Enter; 16 and 17 only when 15 is Y or y.
std::string FormKeys(const FormAnswers& answers);
// The file the sample answers give, byte for byte.
extern const char* const kSampleConfigFile;
