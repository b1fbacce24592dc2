#pragma once
// A caller on the built door's first serial line, which is standard input and
// output: the door runs as a child process in the current directory and every
// byte it sends is fed, one at a time, into the caller's rebuilt screen.
//
//   WriteInstallation({.questionsPerDay = 10});
//   DoorCaller call;
//   ASSERT_TRUE(call.WaitFor(MenuShown)) << call.Dump();
//   call.Keys("5");
//   EXPECT_EQ(call.End(), 0);
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/caller_screen.h"
#include "tests/support/child_process.h"

// The configuration's seven game lines and the DOOR.SYS of the caller.
struct Installation {
  int questionsPerDay = 10;
  int makeUpDaysPerDay = 2;
  std::string ansiBulletin = "QUIZANSI.BBS";
  std::string asciiBulletin = "QUIZASCI.BBS";
  std::string bbsName = "Test Point BBS";
  std::string firstName = "Mary", lastName = "Smith";
};
void WriteInstallation(const Installation& installation);

// Today as the host's clock gives it (the door reads the same clock).
struct HostDate {
  int day, month;
  std::string monthName;
};
HostDate HostToday();

class DoorCaller {
 public:
  // env: NAME=value settings added to the door's environment.
  explicit DoorCaller(const std::vector<std::string>& env = {});
  void Keys(std::string_view keys);
  // Feeds the door's output to the screen until shown holds, which is tested
  // before the first byte and after every byte, so a screen that lasts only
  // between two bytes is seen as well; the rest stays for the next wait.
  // False when the door ended or the deadline passed first.
  bool WaitFor(const std::function<bool(const CallerScreen&)>& shown, int deadlineMs = 15000);
  // Waits for the end of the door, feeding what is left; the exit code.
  int End();

  const CallerScreen& Screen() const { return screen_; }
  // count cells of a row from column, as CP437 bytes.
  std::string Text(int column, int row, int count) const;
  // The whole screen and the door's local messages, for failure reports.
  std::string Dump() const;

 private:
  ChildProcess door_;
  CallerScreen screen_;
  size_t fed_ = 0;
};

// count cells of a row from column of the screen.
std::string ScreenText(const CallerScreen& screen, int column, int row, int count);
// Whether the text stands on the row from column, as one run of cells.
bool ShowsAt(const CallerScreen& screen, int column, int row, std::string_view text);
