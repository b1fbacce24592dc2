/*
 * Runs the door as a child process and plays its caller: keys go to the door's input, and its
 * output is fed into a rebuilt terminal screen that tests can question. Installation files must be
 * written before a DoorCaller is made, since its constructor starts the door at once. Waiting and
 * ending share one position in the door's output, so no byte reaches the screen twice.
 */
#include "tests/scenarios/blackbox_caller.h"

#include <ctime>

#include "pc/cp437.h"

#include "tests/support/door_files.h"
#include "tests/support/scratch_dir.h"

void WriteInstallation(const Installation& s) {
  WriteFile("QUIZALMA.CFG", CrLfLines({std::to_string(s.questionsPerDay), std::to_string(s.makeUpDaysPerDay),
                                       s.ansiBulletin, s.asciiBulletin, "SYSOPFIRST Sam", "SYSOPLAST Sysop",
                                       s.bbsName, "BBSTYPE DOORSYS"}));
  // Port 1 here matches the QUIZALMA_COM1 setting with which the constructor puts that line on
  // standard input and output.
  WriteFile("DOOR.SYS", DoorSysFile({.com = 1, .firstName = s.firstName, .lastName = s.lastName}));
}

HostDate HostToday() {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from zero: in March it is 2, which gives month 3 and kMonths[2].
  return HostDate{local.tm_mday, local.tm_mon + 1, kMonths[local.tm_mon]};
}

DoorCaller::DoorCaller(const std::vector<std::string>& env) {
  std::vector<std::string> settings{"QUIZALMA_COM1=stdio"};
  settings.insert(settings.end(), env.begin(), env.end());
  door_.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"}, settings);
}

void DoorCaller::Keys(std::string_view keys) { door_.Write(keys); }

bool DoorCaller::WaitFor(const std::function<bool(const CallerScreen&)>& shown, int deadlineMs) {
  return door_.ReadUntil(
      [&](const std::string& out) {
        if (shown(screen_)) return true;
        // The callback sees the output from its beginning each time, so fed_ marks where to
        // resume.
        while (fed_ < out.size()) {
          screen_.Feed(std::string_view(out).substr(fed_++, 1));
          if (shown(screen_)) return true;
        }
        return false;
      },
      deadlineMs);
}

int DoorCaller::End() {
  // Only after the door has ended is its output complete, so the wait comes before the last feed.
  const int code = door_.Wait();
  screen_.Feed(std::string_view(door_.Output()).substr(fed_));
  fed_ = door_.Output().size();
  return code;
}

std::string DoorCaller::Text(int column, int row, int count) const { return ScreenText(screen_, column, row, count); }

std::string DoorCaller::Dump() const {
  std::string text = "caller's screen:\n";
  for (int row = 1; row <= screen_.Rows(); ++row) {
    text += std::to_string(row) + "\t|";
    for (char c : screen_.Row(row)) {
      // Four bytes suffice, as a code page 437 glyph takes at most three in UTF-8.
      char glyph[4];
      text.append(glyph, static_cast<size_t>(Cp437ToUtf8(static_cast<uint8_t>(c), glyph)));
    }
    text += "\n";
  }
  return text + "local messages:\n" + door_.Errors();
}

std::string ScreenText(const CallerScreen& screen, int column, int row, int count) {
  std::string text;
  // Cells beyond the right edge are left out, so the result can be shorter than count.
  for (int c = column; c < column + count && c <= screen.Columns(); ++c) text += static_cast<char>(screen.Char(c, row));
  return text;
}

bool ShowsAt(const CallerScreen& screen, int column, int row, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (screen.Char(column + static_cast<int>(i), row) != static_cast<uint8_t>(text[i])) return false;
  return true;
}
