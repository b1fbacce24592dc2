// The board's time limit holds in every wait for a key, the status line shown
// or not: a caller given one minute who stops typing is sent back to the
// board with the time-limit message once the minute is gone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "door/session.h"
#include "pc/clock.h"
#include "tests/support/door_files.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"

namespace {

struct IdleCase {
  const char* name;
  const char* status;  // the STATUS keyword's value
  // Caller keys, each typed once the local screen shows the text before it.
  std::vector<std::pair<std::string, std::string>> steps;
  const char* waitingAt;  // on the local screen while the caller idles
};
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

// Seconds of the fake local time of day, in hundredths.
int64_t Hundredths(const DosTime& t) { return ((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths; }

class IdleCaller : public ::testing::TestWithParam<IdleCase> {};

// The key wait gives up a time slice (50 ms of the fake clock) every 100
// polls and checks the time every 1001: the call ends within ten slices of
// the minute's end (counted from the whole second it began in), never before.
TEST_P(IdleCaller, IsSentBackWhenTheMinuteIsGone) {
  const IdleCase& c = GetParam();
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS", std::string("STATUS ") + c.status}));
  WriteFile("door.sys", DoorSysFile({.minutes = 1}));
  WriteSameAnswerTopics(3, 3, 3);
  Scenario run;
  run.Args({"QUIZALMA.CFG"}).RemoteCaller().IdleLimit(3000);
  for (const auto& [text, keys] : c.steps) run.WaitFor(text).CallerKeys(keys);
  run.WaitFor(c.waitingAt);
  ::testing::internal::CaptureStderr();
  const int code = run.Run();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0) << run.StoppedAt();
  EXPECT_TRUE(run.ScriptUsedUp()) << run.StoppedAt();
  EXPECT_NE(log.find("Time limit reached, returning to BBS.\n"), std::string::npos) << log;
  const WallClockTime& start = DoorSession.StartTime;
  const int64_t began = ((start.hour * 60 + start.minute) * 60 + start.second) * 100;
  const int64_t ended = Hundredths(ClockGetTime());
  EXPECT_GE(ended - began, 6000);
  EXPECT_LE(ended - began, 6000 + 55) << "ten slices after the minute at the latest";
}

const std::pair<std::string, std::string> kPlay{"Quit to BBS", "1"};

INSTANTIATE_TEST_SUITE_P(
    TimeLimit, IdleCaller,
    ::testing::Values(
        IdleCase{"MenuStatusOff", "OFF", {}, "Quit to BBS"},
        IdleCase{"QuestionStatusOff", "OFF", {kPlay, {"Trivia Topics", "\r"}}, "True Or False ?"},
        IdleCase{"QuestionStatusOn", "ON", {kPlay, {"Trivia Topics", "\r"}}, "True Or False ?"},
        IdleCase{"TypedAnswerStatusOff", "OFF", {kPlay, {"Trivia Topics", "22"}, {"Trivia Topics", "\r"}}, "Enter Answer"},
        IdleCase{"TypedAnswerStatusOn", "ON", {kPlay, {"Trivia Topics", "22"}, {"Trivia Topics", "\r"}}, "Enter Answer"},
        IdleCase{"QuitPromptStatusOff", "OFF", {kPlay, {"Trivia Topics", "\r"}, {"True Or False ?", "q"}},
                 "Quit Game?"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
