// quizalma --check run as a sysop runs it in a door directory: one line per
// finding, "problem:" lines with their fix, exit 1 only for a problem, and
// not one file made, changed or removed.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/door_files.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A door directory as the install lays it out, for a Linux board writing
// DOOR.SYS into nodes/1.
void WriteDoorDirectory(const std::vector<std::string>& keywords = {}) {
  // The board type goes in first, so a keyword passed in lands on the line after it.
  std::vector<std::string> lines{"BBSTYPE DOORSYS"};
  lines.insert(lines.end(), keywords.begin(), keywords.end());
  WriteFile("QUIZALMA.CFG", QuizConfig(lines));
  // Targets are relative, so the caller must have made its ScratchDir first. copy_file fails on an
  // existing target, so this runs once per directory.
  fs::copy_file(fs::path(QUIZ_SOURCE_DIR) / "data" / "QUIZALMA.HLP", "QUIZALMA.HLP");
  // The topic file comes from the build directory, not the source tree, so it has to be built
  // before these tests run.
  fs::copy_file(fs::path(QUIZ_BINARY_DIR) / "data" / "QUIZALMA.TOP", "QUIZALMA.TOP");
  fs::create_directories("nodes/1");
}

// Every file below the directory with its bytes and modification time.
std::map<std::string, std::string> Snapshot() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    struct stat st {};
    stat(entry.path().c_str(), &st);
    // The path as key shows a file made or removed; the time in front of the bytes shows a rewrite
    // with identical content. A folder has "/" for content, and its time moves when an entry in it
    // comes or goes.
    files[entry.path().string()] = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) +
                                   (entry.is_regular_file() ? ReadFile(entry.path().string()) : "/");
  }
  return files;
}

// The exit code of one run with everything it printed, standard output first and then standard
// error.
struct CheckRun {
  int code;
  std::string out;
};

// Runs the built program in the current directory, so relative names resolve inside the test's
// ScratchDir. Passing {} for args leaves --check alone, with no configuration named.
CheckRun Check(const std::vector<std::string>& args = {"QUIZALMA.CFG", "/P:nodes/1"},
               const std::vector<std::string>& env = {}) {
  std::vector<std::string> all{"--check"};
  all.insert(all.end(), args.begin(), args.end());
  ChildProcess check;
  check.Start(QuizBinary("quizalma"), all, env);
  // Waiting comes before reading, so the text joined below is that of a finished run.
  const int code = check.Wait();
  return {code, check.Output() + check.Errors()};
}

// Returns the matching lines without their newline. From "ok: a\nproblem: b\n" the prefix
// "problem:" gives just "problem: b". An empty prefix matches every line, and text after the last
// newline is not returned.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> found;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    if (text.compare(start, prefix.size(), prefix) == 0) found.push_back(text.substr(start, end - start));
  return found;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(InstallCheck, AFreshDoorDirectoryHasNoProblemAndNothingIsTouched) {
  ScratchDir dir;
  WriteDoorDirectory();
  // Taken after the set-up and before the run, so a difference at the end can only come from the
  // check.
  const auto before = Snapshot();
  const CheckRun run = Check();
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_TRUE(LinesStarting(run.out, "problem:").empty()) << run.out;
  // The argument was the bare name QUIZALMA.CFG; the finding must show it as a full path.
  EXPECT_TRUE(Contains(run.out, "ok: configuration " + dir.Path().string() + "/QUIZALMA.CFG read; BBS type DOORSYS"))
      << run.out;
  // The board writes the drop file for each call: its absence is only a note.
  EXPECT_TRUE(Contains(run.out, "note: drop file DOOR.SYS not in " + dir.Path().string() + "/nodes/1 now")) << run.out;
  EXPECT_TRUE(Contains(run.out, "ok: QUIZALMA.TOP: ")) << run.out;
  EXPECT_TRUE(Contains(run.out, "note: the player file ")) << run.out;
  // The empty prefix yields all lines, standard error included, so a stray message of any other
  // form fails here.
  for (const std::string& line : LinesStarting(run.out, ""))
    EXPECT_TRUE(line.rfind("ok: ", 0) == 0 || line.rfind("note: ", 0) == 0) << line;
  EXPECT_EQ(Snapshot(), before);
}

// One way to break a fresh installation: either spoil damages the files or env carries a bad
// setting, and the other stays empty.
struct ProblemCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::function<void()> spoil;  // after the fresh directory is written
  std::vector<std::string> env;
  std::string problem;  // part of the problem line
  std::string fix;      // part of its fix
};

class InstallProblem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(InstallProblem, IsOneProblemLineWithItsFixAndExitCodeOne) {
  ScratchDir dir;
  WriteDoorDirectory();
  // The damage is done before the snapshot, so it does not count as a change made by the check.
  GetParam().spoil();
  const auto before = Snapshot();
  const CheckRun run = Check({"QUIZALMA.CFG", "/P:nodes/1"}, GetParam().env);
  EXPECT_EQ(run.code, 1) << run.out;
  const std::vector<std::string> problems = LinesStarting(run.out, "problem: ");
  // Exactly one, so a case may break only one thing and the check may not add follow-on problems.
  // The assertion also guards the problems[0] uses below.
  ASSERT_EQ(problems.size(), 1u) << run.out;
  EXPECT_TRUE(Contains(problems[0], GetParam().problem)) << problems[0];
  const size_t fix = problems[0].find("; fix: ");
  // Must stop the test on failure, because substr with npos would throw.
  ASSERT_NE(fix, std::string::npos) << problems[0];
  // Only the tail from "; fix: " is searched, so a word such as "copy" in the description of the
  // problem cannot satisfy it.
  EXPECT_TRUE(Contains(problems[0].substr(fix), GetParam().fix)) << problems[0];
  EXPECT_EQ(Snapshot(), before);
}

void Keywords(const std::vector<std::string>& keywords) {
  fs::remove("QUIZALMA.CFG");
  std::vector<std::string> lines{"BBSTYPE DOORSYS"};
  lines.insert(lines.end(), keywords.begin(), keywords.end());
  WriteFile("QUIZALMA.CFG", QuizConfig(lines));
}

INSTANTIATE_TEST_SUITE_P(
    InstallCheck, InstallProblem,
    ::testing::Values(
        ProblemCase{"UnknownBoardType", [] { Keywords({"BBSTYPE OPUS"}); }, {},
                    "QUIZALMA.CFG line 9: BBSTYPE OPUS is not a board type the door knows",
                    "LOCAL QUICK PCB12 WWIV PCB15 RBBS PHOENIX CALLINFO PCB14 WC30 DOORSYS SPITFIRE 2AM TRIBBS DOOR32"},
        ProblemCase{"StatusColourOutOfRange", [] { Keywords({"STATFORE 99"}); }, {}, "STATFORE 99", "0-15"},
        ProblemCase{"PortAboveCom4", [] { Keywords({"COMPORT 7"}); }, {}, "COMPORT 7", "COM1-COM4"},
        ProblemCase{"QuestionsOutOfRange",
                    [] { WriteFile("QUIZALMA.CFG", CrLfLines({"99", "2", "A.BBS", "B.BBS", "SYSOPFIRST S",
                                                              "SYSOPLAST T", "BBS", "BBSTYPE DOORSYS"})); },
                    {}, "line 1 (questions a day) is 99, outside 10-40", "10-40"},
        ProblemCase{"MissingTopicFile", [] { fs::remove("QUIZALMA.TOP"); }, {}, "QUIZALMA.TOP is missing", "copy"},
        ProblemCase{"CutTopicFile",
                    [] {
                      // The bytes must be read before the file is removed.
                      const std::string bytes = ReadFile("QUIZALMA.TOP");
                      fs::remove("QUIZALMA.TOP");
                      // Seven bytes short of a whole number of records: a file of one record would
                      // shrink from 25343 to 25336 bytes.
                      WriteFile("QUIZALMA.TOP", bytes.substr(0, bytes.size() - 7));
                    },
                    {}, "is not a whole number of 25343-byte topic records", "quiztopics"},
        ProblemCase{"MissingHelpFile", [] { fs::remove("QUIZALMA.HLP"); }, {}, "the help file", "copy"},
        ProblemCase{"BulletinFolderMissing",
                    [] { WriteFile("QUIZALMA.CFG", CrLfLines({"10", "2", "gone/A.BBS", "B.BBS", "SYSOPFIRST S",
                                                              "SYSOPLAST T", "BBS", "BBSTYPE DOORSYS"})); },
                    {}, "the ANSI bulletin: folder ", "make it"},
        ProblemCase{"TelnetWordUnknown", [] {}, {"QUIZALMA_TELNET=maybe"}, "QUIZALMA_TELNET=maybe", "on, off"},
        ProblemCase{"CharsetWordUnknown", [] {}, {"QUIZALMA_CHARSET=latin1"}, "QUIZALMA_CHARSET=latin1",
                    "cp437, utf8, auto"},
        ProblemCase{"ConnectBackWithoutAPort", [] {}, {"QUIZALMA_COM1=tcp:localhost"}, "is not tcp:HOST:PORT",
                    "tcp:127.0.0.1:7000"},
        ProblemCase{"SerialDeviceMissing", [] {}, {"QUIZALMA_COM1=/dev/nonexistent-tty"},
                    "QUIZALMA_COM1=/dev/nonexistent-tty", "serial device"},
        ProblemCase{"DataFileIsAFolder", [] { fs::create_directory("QUIZALMA.DAT"); }, {}, "QUIZALMA.DAT is a folder",
                    "remove"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstallCheck, AMissingConfigurationIsAProblemNamingWhereItLooked) {
  ScratchDir dir;
  // The directory is empty and no configuration is named, so the path expected below is the one
  // the program falls back on.
  const CheckRun run = Check({});
  EXPECT_EQ(run.code, 1) << run.out;
  EXPECT_TRUE(Contains(run.out, "problem: configuration " + dir.Path().string() + "/QUIZALMA.CFG cannot be read"))
      << run.out;
}

TEST(InstallCheck, ALeftMaintenanceLockAndADropFileThereAreNotes) {
  ScratchDir dir;
  WriteDoorDirectory();
  // An empty file is enough: its presence under this name, without an extension, is what gets
  // noted.
  WriteFile("QUIZALMA", "");
  // Lower case on purpose: the file must be found although the note for a missing one says
  // DOOR.SYS, and be reported under its name on disk.
  WriteFile("nodes/1/door.sys", DoorSysFile({}));
  const CheckRun run = Check();
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_TRUE(Contains(run.out, "note: the maintenance lock " + dir.Path().string() + "/QUIZALMA is there")) << run.out;
  EXPECT_TRUE(Contains(run.out, "ok: drop file " + dir.Path().string() + "/nodes/1/door.sys is there")) << run.out;
}

// As root, whom no mode keeps out, the check runs as nobody in a directory
// opened to everybody.
TEST(InstallCheck, AFileTheDoorMustWriteButCannotIsAProblem) {
  ScratchDir dir;
  WriteDoorDirectory();
  WriteFile("QUIZALMA.DAT", "");
  // Replaces the whole mode, leaving no write bit for owner, group or others. The file has to be
  // written before this.
  fs::permissions("QUIZALMA.DAT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::vector<std::string> all{"--check", "QUIZALMA.CFG", "/P:nodes/1"};
  std::string program = QuizBinary("quizalma");
  if (geteuid() == 0) {
    // The scratch directory belongs to root here, so the other user needs these rights to enter
    // it.
    fs::permissions(dir.Path(), fs::perms::all);
    // Put in front of --check, so setpriv reads its own options, then the program to start, and
    // passes the rest on. This must come before program is overwritten with setpriv's path.
    all.insert(all.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", program});
    program = "/usr/bin/setpriv";
  }
  // Check() always starts quizalma directly, so the run is spelled out here to allow for setpriv.
  ChildProcess check;
  check.Start(program, all, {});
  const int code = check.Wait();
  const std::string out = check.Output() + check.Errors();
  EXPECT_EQ(code, 1) << out;
  EXPECT_TRUE(Contains(out, "problem: the player file " + dir.Path().string() +
                                "/QUIZALMA.DAT is not writable by this user"))
      << out;
}

}  // namespace
