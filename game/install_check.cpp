/*
 * Checks an installation and gathers the findings in one InstallReport, whose problem count
 * decides the exit code. QuizAlmaCheck picks the control file, has the door's setup checked, and
 * goes on to the game's own lines in that file only when this succeeds. The topic file and the
 * data files are checked in either case, so one run can report faults in several areas. The
 * helpers return nothing to each other; they share only the report passed through them.
 */
#include "game/install_check.h"

#include <string>
#include <vector>

#include "files/text_file.h"
#include "common/topic_file_check.h"
#include "common/topic_record.h"
#include "door/install_check.h"
#include "door/session.h"
#include "door/start.h"
#include "game/data_files.h"
#include "game/help.h"
#include "game/month_change_files.h"

namespace {

constexpr const char* kDefaultControlFile = "QUIZALMA.CFG";

// The setup program's ranges for the game's two numbers.
constexpr int kLeastQuestions = 10, kMostQuestions = 40, kMostMakeUpDays = 5;

// Reads only the first word of the line, so "20 a day" gives 20. A blank line, a sign or any other
// non-digit in that word fails, and value may then hold a partial number that must not be used.
bool WholeNumber(const std::string& text, int& value) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return false;
  const size_t end = text.find_first_of(" \t", start);
  const std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // Five digits give at most 99999, so the sum below cannot overflow an int.
  if (word.empty() || word.size() > 5) return false;
  value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Here n counts from 1, as the report shows it, and both low and high are allowed values.
void CheckNumberLine(InstallReport& report, const std::vector<std::string>& lines, size_t n,
                     const std::string& name, int low, int high) {
  const std::string where = "line " + std::to_string(n) + " (" + name + ")";
  int value = 0;
  // The length test must come first: a file with too few lines is reported like a line without a
  // number, and lines[n - 1] is not touched.
  if (n > lines.size() || !WholeNumber(lines[n - 1], value)) {
    ReportProblem(report, where + " is not a whole number (the door would end with I/O error 106)",
                  "write a number " + std::to_string(low) + "-" + std::to_string(high) + ", or run quizconf");
  } else if (value < low || value > high) {
    ReportProblem(report, where + " is " + std::to_string(value) + ", outside " + std::to_string(low) + "-" +
                              std::to_string(high),
                  "write a number " + std::to_string(low) + "-" + std::to_string(high));
  } else {
    ReportOk(report, where + " is " + std::to_string(value));
  }
}

void CheckBulletin(InstallReport& report, const std::vector<std::string>& lines, size_t n, const std::string& what) {
  // A line beyond the end of the file is treated as an empty path.
  const std::string path = n <= lines.size() ? lines[n - 1] : "";
  if (path.find_first_not_of(' ') == std::string::npos) {
    ReportProblem(report, "line " + std::to_string(n) + " (" + what + ") is empty", "write the bulletin's path");
    return;
  }
  CheckFolderOf(report, path, what);
  // A bulletin that does not exist yet is passed over here, since its folder was checked above;
  // one that exists must be writable.
  if (InstallFileExists(path)) CheckInstallFile(report, path, {.what = what, .write = true, .whenMissing = ""});
}

// The position in the file gives each line its meaning: two numbers first, then two bulletin
// paths.
void CheckGameLines(InstallReport& report, const std::string& controlFile) {
  std::vector<std::string> lines;
  if (!ReadTextLines(controlFile, lines)) return;
  CheckNumberLine(report, lines, 1, "questions a day", kLeastQuestions, kMostQuestions);
  CheckNumberLine(report, lines, 2, "make-up days a day", 0, kMostMakeUpDays);
  CheckBulletin(report, lines, 3, "the ANSI bulletin");
  CheckBulletin(report, lines, 4, "the plain bulletin");
}

void CheckTopics(InstallReport& report) {
  CheckInstallFile(report, kTopicFileName, {.what = "the topic file", .write = false, .whenMissing = ""});
  std::string bytes;
  // Everything below works on the file's bytes, so an unreadable file ends the topic check here.
  if (!InstallReadWholeFile(kTopicFileName, bytes)) return;
  std::vector<std::string> problems;
  CheckTopicFile(kTopicFileName, bytes, problems);
  for (const std::string& problem : problems)
    ReportProblem(report, problem, "mend the topic in quizedit, or its source and quiztopics import");
  // Whole records only: leftover bytes shorter than a record do not count as a topic, so a file
  // with nothing but such a rest is reported as holding none.
  const size_t topics = bytes.size() / TopicLayout::RecordSize;
  if (topics == 0) {
    ReportProblem(report, std::string(kTopicFileName) + " holds no topic",
                  "make one with quizedit or quiztopics import");
  } else if (problems.empty()) {
    ReportOk(report, std::string(kTopicFileName) + ": " + std::to_string(topics) + " topics, as quiztopics check wants them");
  }
}

void CheckDataFiles(InstallReport& report) {
  CheckFolderOf(report, kPlayerFileName, "the door's directory");
  // PrepareDataFiles creates the player file, the champions file and the month log when they are
  // absent, so a fresh installation may lack them.
  const char* const made = "is not there yet; the first call makes it";
  CheckInstallFile(report, kPlayerFileName, {.what = "the player file", .write = true, .whenMissing = made});
  CheckInstallFile(report, kChampionsFileName, {.what = "the champions file", .write = true, .whenMissing = made});
  CheckInstallFile(report, kMonthLogFileName, {.what = "the month log", .write = true, .whenMissing = made});
  CheckInstallFile(report, kDataLockFileName, {.what = "the nodes' lock file", .write = true, .whenMissing = made});
  CheckInstallFile(report, kHelpFileName, {.what = "the help file", .write = false, .whenMissing = ""});
  CheckLeftMarker(report, kLockFileName, "the maintenance lock");
  CheckLeftMarker(report, kMonthCommitFileName, "the month change's marker");
}

}  // namespace

int QuizAlmaCheck() {
  std::string controlFile = DoorParamStr(1);
  // A first parameter starting with '/' is taken as a switch, not as the control file's name, and
  // the default name is used instead.
  if (controlFile.empty() || controlFile[0] == '/') controlFile = kDefaultControlFile;
  InstallReport report;
  if (CheckDoorSetup(report, controlFile)) CheckGameLines(report, controlFile);
  CheckTopics(report);
  CheckDataFiles(report);
  return report.problems == 0 ? 0 : 1;
}
