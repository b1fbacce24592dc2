// A caller on telnet: the board hands the door the caller's TCP connection as
// the handle of DOOR32.SYS, and a scripted telnet client negotiates as common
// BBS clients do (WILL TTYPE, WILL NAWS, DO ECHO, DO SGA), sends Enter as
// CR NUL and plays a question.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/record_file.h"
#include "common/topic_record.h"
#include "door/door_reset.h"
#include "door/environment.h"
#include "door/session.h"
#include "game/data_files.h"
#include "game/records.h"
#include "game/startup.h"
#include "game/state.h"
#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/program.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/pc_testing.h"
#include "serial/serial.h"
#include "tests/doubles/scripted_idle.h"
#include "tests/support/caller_screen.h"
#include "tests/support/door_files.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/tcp_pair.h"
#include "tests/support/topic_file_writer.h"

namespace {

constexpr char IAC = '\xff', WILL = '\xfb', WONT = '\xfc', DO = '\xfd', DONT = '\xfe', SB = '\xfa',
               SE = '\xf0';
constexpr char ECHO = 1, SGA = 3, TTYPE = 24, NAWS = 31;

std::string Command(char command, char option) { return {IAC, command, option}; }

// The client's end: what the door sent, split into option talk and the
// bytes for the caller's terminal.
struct TelnetClient {
  int fd = -1;
  std::string commands;  // every IAC command received, in order
  std::string data;
  int state = 0;  // 0 data, 1 after IAC, 2 option byte, 3 in SB, 4 IAC in SB
  CallerScreen screen;
  // Text the caller's screen must show, and whether it has shown it at any
  // moment since it was set: a notice the door shows for the length of a
  // delay is drawn and taken away between two idle waits.
  std::string watchFor;
  bool watchedShown = false;

  void Watch(const std::string& text) {
    watchFor = text;
    watchedShown = screen.Shows(text);
  }
  // The screen as the caller sees it after each escape sequence, the moments
  // at which what it shows can change.
  void Show(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
      const size_t next = text.find('\x1b', start + 1);
      const size_t end = next == std::string::npos ? text.size() : next;
      screen.Feed(std::string_view(text).substr(start, end - start));
      if (!watchFor.empty() && screen.Shows(watchFor)) watchedShown = true;
      start = end;
    }
  }

  void Pump() {
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) {
      std::string text;
      for (ssize_t i = 0; i < n; ++i) {
        const char c = chunk[i];
        switch (state) {
          case 0:
            if (c == IAC) state = 1; else text += c;
            break;
          case 1:
            if (c == IAC) { text += c; state = 0; }
            else if (c == SB) state = 3;
            else if (c == WILL || c == WONT || c == DO || c == DONT) { commands += {IAC, c}; state = 2; }
            else state = 0;
            break;
          case 2:
            commands += c;
            state = 0;
            break;
          case 3:
            if (c == IAC) state = 4;
            break;
          default:
            state = c == SE ? 0 : 3;
            break;
        }
      }
      data += text;
      Show(text);
    }
  }
  void Send(const std::string& bytes) { ASSERT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
};

struct Step {
  std::string waitFor;  // on the caller's screen
  std::string send;
  bool compareScreens = false;
};

TelnetClient* client = nullptr;
std::vector<Step> steps;
size_t nextStep = 0;
int idleWaits = 0;
std::string screenDifferences = "(not compared)";

void OnIdle() {
  ClockTestAdvance(50);
  client->Pump();
  if (nextStep < steps.size() && client->watchedShown) {
    if (steps[nextStep].compareScreens) screenDifferences = CompareWithLocal(client->screen);
    client->Send(steps[nextStep].send);
    ++nextStep;
    if (nextStep < steps.size()) client->Watch(steps[nextStep].waitFor);
  }
  if (++idleWaits > 3000) PcHalt(Scenario::kScriptEnded);
}

TEST(TelnetCaller, NegotiatesAndPlaysAQuestion) {
  ScratchDir dir;
  int fds[2] = {-1, -1};
  TcpSocketPair(fds);
  fcntl(fds[1], F_SETFL, O_NONBLOCK);
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOOR32"}));
  WriteFile("door32.sys", "2\n" + std::to_string(fds[0]) +
                              "\n38400\nTest Point BBS\n1\nMary Smith\nMary Smith\n10\n45\n1\n1\n");
  QuestionText truth;
  truth.kind = kKindTrueFalse;
  truth.trueFalse = 'T';
  truth.lines[0] = "Water is wet.";
  Topic topic;
  TopicClear(topic);
  SetTopicName(topic, "Truths");
  TopicAddQuestion(topic, truth);
  TopicAddQuestion(topic, truth);
  WriteTopicFile(kTopicFileName, &topic, 1);

  TelnetClient telnet;
  telnet.fd = fds[1];
  // What the client says as it connects, before the door has said anything.
  telnet.Send(Command(WILL, TTYPE) + Command(WILL, NAWS) + Command(DO, ECHO) + Command(DO, SGA));
  client = &telnet;
  nextStep = 0;
  idleWaits = 0;
  const std::string crNul("\r\0", 2);
  steps = {
      {"Quit to BBS", "1"},
      {"Trivia Topics", crNul},
      // The answer with a NOP and a doubled IAC around it: neither is a key.
      {"True Or False", std::string{IAC, '\xf1'} + std::string{IAC, IAC} + "t"},
      {"* Correct *", "q"},
      {"Quit Game?", "y"},
      {"View Scores?", "n", true},
  };
  screenDifferences = "(not compared)";
  telnet.Watch(steps[0].waitFor);

  TestProgramLoaded();
  const char* argv[] = {"QUIZALMA", "QUIZALMA.CFG"};
  PcSetCommandLine(2, argv);
  PcIdleTestSetHandler(OnIdle);
  const int code = ProgramEndCode([] { PcHalt(QuizAlmaMain()); });
  PcIdleTestSetHandler(nullptr);
  telnet.Pump();
  client = nullptr;
  close(fds[0]);
  close(fds[1]);

  EXPECT_EQ(code, 0);
  EXPECT_EQ(nextStep, steps.size()) << telnet.data;
  // The offers first, then the refusals of terminal type and window size;
  // the client's DO ECHO and DO SGA answered the offers and need no answer.
  EXPECT_EQ(telnet.commands, Command(WILL, ECHO) + Command(WILL, SGA) + Command(DONT, TTYPE) +
                                 Command(DONT, NAWS));
  EXPECT_EQ(screenDifferences, "");
  PlayerRecord player;
  ReadRecord(kPlayerFileName, kPlayerRecordSize, 0, player.bytes);
  EXPECT_EQ(PlayerRecordName(player), "MARY SMITH");
  EXPECT_EQ(MonthRight(player), 1);
  EXPECT_EQ(MonthWrong(player), 0);
}

}  // namespace
