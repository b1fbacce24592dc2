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
#include <string>

#include "tests/support/local_key_script.h"

class SetupRun : public LocalKeyScript<SetupRun> {
 public:
  SetupRun();  // every PC test double reset
  int Run();   // QuizConfMain to its end; the exit code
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
