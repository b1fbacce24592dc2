// A caller on the in-memory line plays a whole day, right and wrong answers
// over three topics of the three kinds, and the files hold exactly that day;
// a caller who quits from a question gets the score bulletins rewritten.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "common/topic_record.h"
#include "game/data_files.h"
#include "game/records.h"
#include "tests/support/caller_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/door_files.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/tcp_pair.h"

namespace {

constexpr int kToday = 16;  // the fake clock's date, Wed 2026-12-16

std::string Bytes(const uint8_t* p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

// How many questions of an answered-map row are marked right (their own
// index), and whether the rest are all unanswered.
int RightInRow(const PlayerRecord& player, int topic, bool& restUnanswered) {
  int right = 0;
  restUnanswered = true;
  for (int q = 0; q < 120; ++q) {
    const uint8_t flag = AnsweredMapByte(player, topic, q);
    if (flag == q)
      ++right;
    else if (flag != 0xFF)
      restUnanswered = false;
  }
  return right;
}

// The files after the day of kTopicVisits played on day today: 7 right and
// 3 wrong, 70 %.
void ExpectTheDayInTheFiles(int today) {
  ASSERT_EQ(RecordCount(kPlayerFileName, kPlayerRecordSize), 1);
  PlayerRecord player;
  ReadRecord(kPlayerFileName, kPlayerRecordSize, 0, player.bytes);
  EXPECT_EQ(PlayerRecordName(player), "MARY SMITH");
  EXPECT_EQ(DayAnswered(player, today), 10);
  EXPECT_EQ(DayRight(player, today), 7);
  EXPECT_EQ(DayWrong(player, today), 3);
  EXPECT_EQ(MonthRight(player), 7);
  EXPECT_EQ(MonthWrong(player), 3);
  // 70.0 as Float48: exponent 6 + 129, fraction 3/32.
  const std::string seventy("\x87\x00\x00\x00\x00\x0C", 6);
  EXPECT_EQ(Bytes(player.bytes + 4802 + 13 * (today - 1) + 5, 6), seventy);
  EXPECT_EQ(Bytes(player.bytes + 5229, 6), seventy);
  bool rest = false;
  EXPECT_EQ(RightInRow(player, 0, rest), 4);
  EXPECT_TRUE(rest);
  EXPECT_EQ(RightInRow(player, 1, rest), 1);
  EXPECT_TRUE(rest);
  EXPECT_EQ(RightInRow(player, 2, rest), 2);
  EXPECT_TRUE(rest);
  for (int topic = 3; topic < 40; ++topic) EXPECT_EQ(RightInRow(player, topic, rest), 0);

  ChampionsRecord champions;
  ReadRecord(kChampionsFileName, kChampionsRecordSize, 0, champions.bytes);
  EXPECT_EQ(ChampionName(champions, today), "MARY SMITH");
  EXPECT_EQ(Bytes(champions.bytes + 284 * (today - 1) + 22, 6), seventy);
  EXPECT_EQ(ChampionScoreText(champions, today), "70.00%");
  EXPECT_EQ(ChampionName(champions, today - 1), "Nobody Yet");
}

// Two right and one wrong in Truths, one of each in Choices, two right and
// one wrong in Cities, back to Truths for two more right: the day is done.
const std::vector<std::vector<std::string>> kTopicVisits = {
    {"\r", "t", "f", "t", "N"},
    {"2", "\r", "c", "a", "N"},
    {"22", "\r", "new york\r", "boston\r", "New York\r", "n\r"},
    {"\r", "t", "t"}};

// Today's day of the month by the host clock, as the built door reads it.
int HostDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_mday;
}

class PlayDay : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
    WriteFile("door.sys", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
    WriteSameAnswerTopics(5, 4, 3);
    run_.Args({"QUIZALMA.CFG"}).RemoteCaller().WaitFor("Quit to BBS").CallerKeys("1");
  }
  void Answer(const std::string& keys) { run_.CallerKeys(keys); }
  ScratchDir dir_;
  Scenario run_;
};

TEST_F(PlayDay, AWholeDayIsStoredAsPlayed) {
  for (const std::vector<std::string>& visit : kTopicVisits) {
    run_.WaitFor("Trivia Topics");
    for (const std::string& keys : visit) Answer(keys);
  }
  std::string screens;
  run_.WaitFor("Play An Extra Day?")
      .CallerKeys("n")
      .WaitFor("View Scores?")
      .Check([&] {
        CallerScreen caller;
        caller.Feed(run_.CallerBytes());
        screens = CompareWithLocal(caller);
      })
      .CallerKeys("n");
  EXPECT_EQ(run_.Run(), 0) << run_.StoppedAt();
  EXPECT_TRUE(run_.ScriptUsedUp()) << run_.StoppedAt();
  EXPECT_EQ(screens, "");

  ExpectTheDayInTheFiles(kToday);
}

TEST_F(PlayDay, QuittingFromAQuestionRewritesBothBulletins) {
  WriteFile("QUIZANSI.BBS", "old\r\n");
  WriteFile("QUIZASCI.BBS", "old\r\n");
  run_.WaitFor("Trivia Topics").CallerKeys("\r").WaitFor("True Or False");
  for (const char* keys : {"t", "t", "q"}) Answer(keys);
  run_.WaitFor("Quit Game?").CallerKeys("y").WaitFor("View Scores?").CallerKeys("n");
  EXPECT_EQ(run_.Run(), 0) << run_.StoppedAt();
  EXPECT_TRUE(run_.ScriptUsedUp()) << run_.StoppedAt();

  for (const char* bulletin : {"QUIZANSI.BBS", "QUIZASCI.BBS"}) {
    const std::string text = ReadFile(bulletin);
    EXPECT_NE(text, "old\r\n") << bulletin;
    EXPECT_NE(text.find("MARY SMITH"), std::string::npos) << bulletin;
  }
  // The unfinished day leaves the champions as the start-up created them.
  ChampionsRecord initial;
  InitChampionsRecord(initial);
  EXPECT_TRUE(ReadFile("QUIZALMA.CMP") == Bytes(initial.bytes, sizeof initial.bytes));
  PlayerRecord player;
  ReadRecord(kPlayerFileName, kPlayerRecordSize, 0, player.bytes);
  EXPECT_EQ(DayAnswered(player, kToday), 2);
  bool rest = false;
  EXPECT_EQ(RightInRow(player, 0, rest), 2);
}

// The same day as callers' terminals send it: a telnet client left in line
// mode (every key a line ending CR LF), the same client behind a telnet
// server that folds CR LF to CR, nc on a cooked terminal (lines ending LF),
// and a telnet client in character mode (Enter as CR NUL, the topic
// list moved with the cursor keys). A line that only ends a key is no answer.
struct CallerForm {
  const char* name;
  std::string menu;
  std::vector<std::vector<std::string>> visits;
  std::string extraDay, viewScores;
};

std::vector<std::vector<std::string>> Lines(const std::vector<std::vector<std::string>>& visits,
                                            const std::string& end) {
  std::vector<std::vector<std::string>> lines;
  for (const auto& visit : visits) {
    lines.emplace_back();
    for (const std::string& line : visit) lines.back().push_back(line + end);
  }
  return lines;
}

// The topic list takes a line for a move and an empty line for Enter.
const std::vector<std::vector<std::string>> kTypedLines = {
    {"", "t", "f", "t", "N"},
    {"2", "", "c", "a", "N"},
    {"22", "", "new york", "boston", "New York", "n"},
    {"", "t", "t"}};

const std::string kCrNul("\r\0", 2);
const std::string kDown = "\x1b[B";

const CallerForm kCallerForms[] = {
    {"TelnetLineMode", "1\r\n", Lines(kTypedLines, "\r\n"), "n\r\n", "n\r\n"},
    {"TelnetLineModeFoldedToCr", "1\r", Lines(kTypedLines, "\r"), "n\r", "n\r"},
    {"NcLineFeeds", "1\n", Lines(kTypedLines, "\n"), "n\n", "n\n"},
    {"CharacterModeWithArrows",
     "1",
     {{kCrNul, "t", "f", "t", "N"},
      {kDown, kCrNul, "c", "a", "N"},
      {kDown + "\x1bOB", kCrNul, "new york" + kCrNul, "boston" + kCrNul, "New York" + kCrNul,
       "n" + kCrNul},
      {"\x1b[A\x1b[A", kCrNul, "t", "t"}},
     "n",
     "n"},
};

class PlayDayAsSent : public ::testing::TestWithParam<CallerForm> {
 protected:
  ScratchDir dir_;
};

TEST_P(PlayDayAsSent, AWholeDayIsStoredAsPlayed) {
  const CallerForm& form = GetParam();
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  WriteFile("door.sys", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
  WriteSameAnswerTopics(5, 4, 3);
  Scenario run;
  run.Args({"QUIZALMA.CFG"}).RemoteCaller().WaitFor("Quit to BBS").CallerKeys(form.menu);
  for (const std::vector<std::string>& visit : form.visits) {
    run.WaitFor("Trivia Topics");
    for (const std::string& keys : visit) run.CallerKeys(keys);
  }
  run.WaitFor("Play An Extra Day?")
      .CallerKeys(form.extraDay)
      .WaitFor("View Scores?")
      .CallerKeys(form.viewScores);
  EXPECT_EQ(run.Run(), 0) << run.StoppedAt();
  EXPECT_TRUE(run.ScriptUsedUp()) << run.StoppedAt();
  ExpectTheDayInTheFiles(kToday);
}

// Every byte above 7Fh belongs to a well-formed UTF-8 character.
bool IsUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t lead = static_cast<uint8_t>(bytes[i]);
    const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<uint8_t>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// A caller on a UTF-8 terminal: the boxes, blocks and arrows reach it as
// their Unicode glyphs, and its screen is the local screen.
TEST(PlayDayUtf8, TheCallersUtf8ScreenIsTheLocalScreen) {
  ScratchDir dir;
  setenv("QUIZALMA_CHARSET", "utf8", 1);
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  WriteFile("door.sys", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
  WriteSameAnswerTopics(5, 4, 3);
  Scenario run;
  std::vector<std::string> screens;
  auto compare = [&] {
    CallerScreen caller;
    caller.FeedUtf8(run.CallerBytes());
    screens.push_back(CompareWithLocal(caller));
  };
  run.Args({"QUIZALMA.CFG"}).RemoteCaller().WaitFor("Quit to BBS").Check(compare).CallerKeys("1");
  run.WaitFor("Trivia Topics").Check(compare).CallerKeys("\r").WaitFor("True Or False");
  run.Check(compare).CallerKeys("t").CallerKeys("q").WaitFor("Quit Game?").CallerKeys("y");
  run.WaitFor("View Scores?").Check(compare).CallerKeys("n");
  EXPECT_EQ(run.Run(), 0) << run.StoppedAt();
  unsetenv("QUIZALMA_CHARSET");
  EXPECT_TRUE(run.ScriptUsedUp()) << run.StoppedAt();
  ASSERT_EQ(screens.size(), 4u);
  for (const std::string& difference : screens) EXPECT_EQ(difference, "");
  // Line drawing and shades went out as UTF-8, never as code page 437 bytes.
  EXPECT_NE(run.CallerBytes().find("\xe2\x96\x91"), std::string::npos);  // light shade
  EXPECT_NE(run.CallerBytes().find("\xe2\x86\x91"), std::string::npos);  // the legend's arrow
  EXPECT_TRUE(IsUtf8(run.CallerBytes()));
}

INSTANTIATE_TEST_SUITE_P(PlayDay, PlayDayAsSent, ::testing::ValuesIn(kCallerForms),
                         [](const auto& info) { return std::string(info.param.name); });

// The built door with the caller on standard input and output, as a Linux
// board runs it: the whole day typed ahead once the menu is there, every key
// a line, as a line-mode client sends it behind a server that folds CR LF.
TEST(PlayDayBinary, ACallerOnStandardIoPlaysAWholeDay) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  WriteFile("door.sys", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
  WriteSameAnswerTopics(5, 4, 3);
  const int today = HostDay();
  ChildProcess door;
  door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"}, {"QUIZALMA_COM1=stdio"});
  ASSERT_TRUE(door.ReadUntil("Quit to BBS")) << door.Errors();
  std::string keys = "1\r";
  for (const std::vector<std::string>& visit : kTypedLines)
    for (const std::string& line : visit) keys += line + "\r";
  // The make-up calendar (none on the 1st of a month) and the score card
  // are declined.
  door.Write(keys + "n\rn\r");
  EXPECT_EQ(door.Wait(60000), 0) << door.Errors();
  EXPECT_NE(door.Output().find("Test Point BBS..."), std::string::npos);
  if (HostDay() != today) GTEST_SKIP() << "the date changed during the run";
  ExpectTheDayInTheFiles(today);
}

// The same day behind a real telnet server, as a board's telnet line runs
// the door: inetutils telnetd starts the door on the caller's pseudo
// terminal, named to the door by its path, and the caller types every key
// as a line in inetutils telnet switched to line mode (the server folds its
// CR LF to CR).
TEST(PlayDayBehindTelnetd, ALineModeTelnetClientPlaysAWholeDay) {
  const char* const server = "/usr/sbin/telnetd";
  const char* const client = "/usr/bin/inetutils-telnet";
  if (access(server, X_OK) != 0 || access(client, X_OK) != 0)
    GTEST_SKIP() << "inetutils-telnetd and inetutils-telnet are not installed";
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
  WriteFile("door.sys", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
  WriteSameAnswerTopics(5, 4, 3);
  const std::string here = std::filesystem::current_path().string();
  WriteFile("door.sh", "#!/bin/sh\ncd '" + here + "' || exit 1\nQUIZALMA_COM1=$(tty) exec '" +
                           QuizBinary("quizalma") + "' QUIZALMA.CFG 2>door.err\n");
  ASSERT_EQ(chmod("door.sh", 0755), 0);
  const int today = HostDay();

  int port = 0;
  const int listener = LoopbackListener(port);
  ASSERT_GE(listener, 0);
  const std::string script = here + "/door.sh";
  // The server's side of the connection, as inetd starts telnetd.
  const pid_t telnetd = fork();
  ASSERT_GE(telnetd, 0);
  if (telnetd == 0) {
    const int connection = accept(listener, nullptr, nullptr);
    if (connection < 0) _exit(127);
    for (int fd = 0; fd <= 2; ++fd) dup2(connection, fd);
    execl(server, "telnetd", "-h", "-E", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(listener);

  ChildProcess telnet;
  telnet.Start(client, {"127.0.0.1", std::to_string(port)}, {}, true);
  size_t seen = 0;
  auto shows = [&](const std::string& text) {
    const bool found = telnet.ReadUntil([&](const std::string& output) {
      const size_t at = output.find(text, seen);
      if (at == std::string::npos) return false;
      seen = at + text.size();
      return true;
    });
    if (!found) ADD_FAILURE() << "waiting for " << text << "\n" << telnet.Output();
    return found;
  };
  // A pause in which the door reads what was sent and answers it.
  auto pause = [&] { telnet.ReadUntil([](const std::string&) { return false; }, 500); };
  ASSERT_TRUE(shows("Escape character"));
  telnet.Write("\x1d");
  ASSERT_TRUE(shows("telnet>"));
  telnet.Write("mode line\r");
  ASSERT_TRUE(shows("Quit to BBS"));
  telnet.Write("1\r");
  for (const std::vector<std::string>& visit : kTypedLines) {
    ASSERT_TRUE(shows("Trivia Topics"));
    pause();
    for (const std::string& line : visit) {
      telnet.Write(line + "\r");
      pause();
    }
  }
  ASSERT_TRUE(shows("Play An Extra Day?"));
  telnet.Write("n\r");
  ASSERT_TRUE(shows("View Scores?"));
  telnet.Write("n\r");
  ASSERT_TRUE(shows("Test Point BBS..."));
  int status = -1;
  ASSERT_EQ(waitpid(telnetd, &status, 0), telnetd);
  telnet.Wait();
  EXPECT_NE(ReadFile("door.err").find("Opening"), std::string::npos) << "the local messages go to standard error";
  if (HostDay() != today) GTEST_SKIP() << "the date changed during the run";
  ExpectTheDayInTheFiles(today);
}

}  // namespace
