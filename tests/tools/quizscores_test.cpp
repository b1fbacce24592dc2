// quizscores run as the sysop runs it, on door directories whose files the
// game's own writers made.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "files/io_error.h"
#include "files/record_file.h"
#include "game/bulletins.h"
#include "game/data_files.h"
#include "game/records.h"
#include "game/standings.h"
#include "game/state.h"
#include "tests/game/player_files.h"
#include "tests/support/child_process.h"
#include "tests/support/child_work.h"
#include "tests/support/door_fixture.h"
#include "tests/support/door_files.h"
#include "tests/support/scratch_dir.h"

namespace {

// Starts the built quizscores program as a child process on small door directories and holds its
// exit code, output and files against expected values, many of them worked out by the game's own
// functions in the test process. SetUp prepares both sides: the globals that the in-process game
// code reads, and the configuration, month log, champions and player files that the child has to
// go by. Both sides must agree on month and bulletin names, or the comparisons mean nothing. Tests
// then overwrite single files before they run the tool. File names are mostly relative, so the
// scratch directory has to stay the current one.
struct ToolRun {
  int code;
  std::string out, err;
};

// Closes the tool's input at once, so a command that tried to read from it would meet end of file
// instead of hanging the test. The output and errors are collected only after Wait, when the exit
// code is known.
ToolRun RunTool(const std::vector<std::string>& args) {
  ChildProcess tool;
  tool.Start(QuizBinary("quizscores"), args);
  tool.CloseInput();
  const int code = tool.Wait(120000);
  return {code, tool.Output(), tool.Errors()};
}

// The record is zeroed first, so the bytes that the three setters leave alone are the same in
// every run. The file is the bare record with nothing before or after it.
void WriteMonthLog(const std::string& month) {
  MonthLogRecord log{};
  SetLogMonthName(log, month);
  SetLogLastDay(log, 16);
  SetLogDayCount(log, 3);
  WriteFile("QUIZALMA.LOG", std::string(reinterpret_cast<const char*>(log.bytes), sizeof log.bytes));
}

// Starts from a freshly initialised record on each call, so nothing set by an earlier call carries
// over: a test that wants SetUp's champions as well as its own has to set them again.
void WriteChampions(const std::function<void(ChampionsRecord&)>& change) {
  ChampionsRecord c;
  InitChampionsRecord(c);
  change(c);
  WriteFile("QUIZALMA.CMP", RecordBytes(c));
}

// A door directory as the game leaves it in December: the configuration
// (bulletins QUIZANSI.BBS and QUIZASCI.BBS), the month log, the champions.
class QuizScores : public ::testing::Test {
 protected:
  // Also called by hand in the middle of a test to rebuild the files after damage, so it must work
  // when they already exist.
  void SetUp() override {
    TestDoorLocal();
    // The globals serve WriteBulletins and the other game functions called in this process. The
    // child does not see them and learns the same facts from the files written below.
    GameDate.Month = 12;
    GameDate.MonthName = "December";
    GameDate.DaysInMonth = 31;
    GameSettings.AnsiBulletinPath = "QUIZANSI.BBS";
    GameSettings.AsciiBulletinPath = "QUIZASCI.BBS";
    WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE LOCAL"}));
    WriteMonthLog("December");
    WriteChampions([](ChampionsRecord& c) {
      SetLastMonthName(c, "SUE");
      SetLastMonthScoreText(c, "75.00%");
      SetRecordName(c, "MAX POWER");
      SetRecordScoreText(c, "100.00%");
      // Champions are numbered by day from 1: day 3 here is entry 2 of the JSON list, which counts
      // from 0.
      SetChampionName(c, 3, "ANN");
      SetChampionScoreText(c, 3, "90.00%");
      SetChampionPercent(c, 3, 90.0);
    });
    // An empty player file is not a missing one: the first is a month without players, the second
    // an input/output error.
    WritePlayerFile({});
  }
  ScratchDir dir;
};

// A named way to fill the player file. It is a function and not ready data because every row
// replaces the same file, so it may run only when its row's turn comes.
struct PlayerTable {
  const char* what;
  std::function<void()> write;
};

// The game writes both bulletins first and its bytes become the expected ones; the tool then has
// to produce the same from the files alone.
TEST_F(QuizScores, BulletinsAreTheGamesOwnBytes) {
  const std::vector<PlayerTable> tables = {
      {"no players", [] { WritePlayerFile({}); }},
      {"one player", [] { WritePlayerFile({{"ANN", 12, 10, 100, 0, 100.0}}); }},
      {"twelve players",
       [] {
         // Nine right to every three wrong makes 100 * 9 / 12 = 75 percent. For i = 4 that is 36
         // right, 12 wrong, day 9 and 5 days played.
         WriteManyPlayers(12, [](int i) {
           return PlayerSpec{"PLAYER " + std::to_string(i), int16_t(1 + i * 2), int16_t(1 + i),
                             int16_t(i * 9), int16_t(i * 3), 100.0 * 9 / 12};
         });
       }},
      {"ties and weights of 0 and below",
       [] {
         // The score is right minus wrong answers, with a difference of 0 counted as 1, times the
         // percentage: 8 * 62.5 = 500 and (1 - 9) * 10 = -80. The three rows at 500 differ in days
         // and percentages and are not neighbours, so game and tool must also order equal scores
         // alike.
         WritePlayerFile({
             {"FIRST TIE", 7, 3, 5, 0, 100.0},   // 500
             {"EVEN", 2, 2, 4, 4, 50.0},         // weight 1: 50
             {"SECOND TIE", 9, 4, 8, 0, 62.5},   // 500
             {"BEHIND", 30, 30, 1, 9, 10.0},     // -80
             {"THIRD TIE", 10, 5, 5, 0, 100.0},  // 500
         });
       }},
      {"100,000 players",
       [] {
         WriteManyPlayers(100000, [](int i) {
           // The remainders keep right below 400 and wrong below 150, well inside int16_t. Both
           // are 0 whenever i is a multiple of 1200, and the test of their sum then avoids a
           // division by zero.
           const int16_t right = int16_t(i * 37 % 400), wrong = int16_t(i * 11 % 150);
           return PlayerSpec{"PLAYER " + std::to_string(i), int16_t(1 + i % 31), int16_t(1 + i % 28), right,
                             wrong, right + wrong ? 100.0 * right / (right + wrong) : 0.0};
         });
       }},
  };
  for (const PlayerTable& table : tables) {
    SCOPED_TRACE(table.what);
    table.write();
    WriteBulletins();
    const std::string gameAnsi = ReadFile("QUIZANSI.BBS"), gameAscii = ReadFile("QUIZASCI.BBS");
    // Without the removal a tool that wrote nothing would pass, as the game's own files would
    // still be there to read.
    std::filesystem::remove("QUIZANSI.BBS");
    std::filesystem::remove("QUIZASCI.BBS");
    const ToolRun run = RunTool({"bulletins", dir.Path().string()});
    EXPECT_EQ(run.code, 0) << run.err;
    // Success has to be silent on both streams.
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(ReadFile("QUIZANSI.BBS"), gameAnsi);
    EXPECT_EQ(ReadFile("QUIZASCI.BBS"), gameAscii);
  }
}

TEST_F(QuizScores, BulletinsSwitchedOffAreLeftAlone) {
  std::string config = QuizConfig({});
  // The 12 is the length of QUIZANSI.BBS. Should the configuration text stop holding that name,
  // find gives npos and replace throws, so the test cannot pass by mistake.
  config.replace(config.find("QUIZANSI.BBS"), 12, "NONE");
  WriteFile("QUIZALMA.CFG", config);
  const ToolRun run = RunTool({"bulletins", "."});
  EXPECT_EQ(run.code, 0) << run.err;
  // NONE has to be taken as a switch and not as a file name, while the other bulletin is still
  // written.
  EXPECT_FALSE(HostFileExists("NONE"));
  EXPECT_FALSE(HostFileExists("QUIZANSI.BBS"));
  EXPECT_TRUE(HostFileExists("QUIZASCI.BBS"));
}

// The damage and what the door's own reader makes of it in a child.
struct Damage {
  const char* what;
  std::function<void()> make;
  // Runs in a child because the door's reader ends its process on an input/output error, which
  // would take the test program with it.
  std::function<void()> doorRead;
  // The file name that the tool's message has to give for this damage.
  const char* file;
};

// The expected code is not written down here but taken from the door's own reader, so tool and
// game cannot drift apart.
TEST_F(QuizScores, ADamagedFileIsTheDoorsInputOutputError) {
  const std::vector<Damage> damages = {
      {"champions file cut short", [] { WriteFile("QUIZALMA.CMP", std::string(100, 'x')); },
       [] { ReadChampions(); }, "QUIZALMA.CMP"},
      {"player file missing", [] { std::filesystem::remove("QUIZALMA.DAT"); },
       [] { BuildStandings(true); }, "QUIZALMA.DAT"},
      {"player file a directory",
       [] {
         // The file has to go first, since a directory cannot be made at a name that a file holds.
         std::filesystem::remove("QUIZALMA.DAT");
         std::filesystem::create_directory("QUIZALMA.DAT");
       },
       [] { BuildStandings(true); }, "QUIZALMA.DAT"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // Each row damages the files in place, so the next one needs a whole set again.
    SetUp();
    damage.make();
    // The door exits with 100 plus the error number, so an exit code of 102 would mean error 2. A
    // reader that met no error returns 0, which becomes -100 and stops the test at the next line.
    const int doorCode = RunInChild([&] {
                           damage.doorRead();
                           return 0;
                         }) -
                         100;
    ASSERT_GT(doorCode, 0);
    // All four commands have to fail on each kind of damage, so even players, which lists no
    // champion, must report a champions file cut short.
    for (const char* command : {"bulletins", "html", "json", "players"}) {
      SCOPED_TRACE(command);
      const ToolRun run = RunTool({command, "."});
      EXPECT_EQ(run.code, doorCode);
      EXPECT_EQ(run.err, IoErrorText(doorCode, damage.file) + "\n");
      EXPECT_EQ(run.out, "");
    }
    // Clears the directory that a row may have left, because a later SetUp could not write a file
    // at that name. Where the file is already gone this does nothing.
    std::filesystem::remove_all("QUIZALMA.DAT");
  }
}

// The names in the order of the game's own ranking, as the raw code page bytes stored in the file.
// Tests use it as the expected order.
std::vector<std::string> RankedNames() {
  RecordFile file;
  RecordFileOpenForReading(file, kPlayerFileName, kPlayerRecordSize);
  const StandingsTable table = BuildStandings(file, true);
  std::vector<std::string> names;
  for (const StandingsEntry& e : table) {
    PlayerRecord player;
    // A standings entry leads to its player by record number, so the file has to stay open until
    // the last name is read.
    RecordFileRead(file, e.RecordNumber, player.bytes);
    names.push_back(PlayerRecordName(player));
  }
  RecordFileClose(file);
  return names;
}

// Names with what HTML and JSON must escape, a code page 437 letter (81h is
// u with diaeresis) and a control byte (shown as a blank).
const std::vector<PlayerSpec> kAwkwardPlayers = {
    {"ANN", 12, 10, 100, 0, 100.0},
    {"<SCRIPT>ALERT(1)", 3, 2, 10, 5, 66.67},
    {"B\x81RGER \"Q\" & 'R'", 5, 4, 30, 2, 93.75},
    {std::string("TAB\x09" "BELL\x07"), 1, 1, 3, 3, 50.0},
    {"LAST", 31, 31, 1, 20, 4.76},
};

TEST_F(QuizScores, JsonRoundTripsAndHoldsTheRanking) {
  WritePlayerFile(kAwkwardPlayers);
  const ToolRun run = RunTool({"json", "."});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json page = nlohmann::json::parse(run.out);
  // Writing the parsed page out and parsing it again must lose nothing, which would show a value
  // that JSON cannot carry.
  EXPECT_EQ(nlohmann::json::parse(page.dump()), page);
  EXPECT_EQ(page["format"], "quizscores 1");
  EXPECT_EQ(page["board"], "Test Point BBS");
  EXPECT_EQ(page["month"], "December");
  EXPECT_EQ(page["monthNumber"], 12);
  // By score the order is ANN with 10000, the name with the umlaut with 28 * 93.75 = 2625, the
  // SCRIPT name with about 333, TAB with 50 and LAST below 0. This is not the order in the file.
  const std::vector<std::string> ranked = RankedNames();
  // Has to stop the test on failure, as the loop below indexes the page's list by the ranking's
  // length.
  ASSERT_EQ(page["players"].size(), ranked.size());
  // Only names whose bytes change on the way to UTF-8 are listed; any other is expected as it is
  // stored.
  const std::map<std::string, std::string> utf8 = {
      {"B\x81RGER \"Q\" & 'R'", "B\u00fcRGER \"Q\" & 'R'"}, {"TAB\x09" "BELL\x07", "TAB BELL "}};
  for (size_t i = 0; i < ranked.size(); ++i) {
    const nlohmann::json& p = page["players"][i];
    EXPECT_EQ(p["rank"], i + 1);
    const auto known = utf8.find(ranked[i]);
    EXPECT_EQ(p["name"], known == utf8.end() ? ranked[i] : known->second);
  }
  EXPECT_EQ(page["players"][0]["name"], "ANN");
  EXPECT_EQ(page["players"][0]["score"], 10000.0);
  EXPECT_EQ(page["players"][0]["averageText"], "100.00%");
  EXPECT_EQ(page["players"][0]["daysPlayed"], 10);
  EXPECT_EQ(page["dailyChampions"].size(), 31u);
  EXPECT_EQ(page["dailyChampions"][2]["name"], "ANN");
  EXPECT_EQ(page["dailyChampions"][2]["scoreText"], "90.00%");
  // Day 1 was not set by SetUp, so it shows the text for a day without a champion.
  EXPECT_EQ(page["dailyChampions"][0]["name"], "Nobody Yet");
  EXPECT_EQ(page["lastMonth"]["name"], "SUE");
  EXPECT_EQ(page["record"]["name"], "MAX POWER");
  EXPECT_EQ(page["record"]["scoreText"], "100.00%");
}

// The page with the moment it was made and the year of its December (this
// year's or last year's) put as MADE and YEAR, so that its bytes can be held
// against a copy kept here.
std::string Steady(std::string page) {
  const std::time_t now = std::time(nullptr);
  const std::tm today = *std::localtime(&now);
  // tm_mon counts from 0, so 11 is December: in that month the data belong to the current year, in
  // any earlier month to the year before.
  const std::string year = std::to_string(1900 + today.tm_year - (today.tm_mon < 11 ? 1 : 0));
  // The year is found by its surroundings, so the same digits elsewhere stay. In "December 2030:"
  // the offset is 14 - 4 - 1 = 9 and in "year": 2030 it is 12 - 4 = 8, in both cases the first
  // digit. YEAR is as long as the four digits, so the size does not change.
  for (const std::string& dated : {"December " + year + ":", "\"year\": " + year})
    if (const size_t at = page.find(dated); at != std::string::npos)
      page.replace(at + dated.size() - year.size() - (dated.back() == ':' ? 1 : 0), year.size(), "YEAR");
  // The seconds are optional, so times with and without them both become MADE. This shortens the
  // page, and the pinned sizes are those measured afterwards.
  page = std::regex_replace(page, std::regex("\\d{4}-\\d\\d-\\d\\d[T ]\\d\\d:\\d\\d(:\\d\\d)?"), "MADE");
  return page;
}

// 64-bit FNV-1a: pages too long to keep here whole are held by their digest.
uint64_t Digest(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  // The loop variable must be unsigned: a signed char of 81h would be widened with its sign and
  // flip all the upper bits of the hash. The product is meant to wrap at 64 bits.
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// What the pages of a door directory look like, held byte for byte: a board
// name and champion with what HTML and JSON escape, awkward player names,
// ties, and a ranking long enough to be written out in many parts.
TEST_F(QuizScores, PagesKeepTheirBytes) {
  std::string config = QuizConfig({"BBSTYPE LOCAL"});
  // The literal is split after \x81 because b and e are hex digits too and would be read as part
  // of the escape. The 14 is the length of the name replaced.
  config.replace(config.find("Test Point BBS"), 14, "Tom & Jerry's <\x81" "ber> BBS");
  WriteFile("QUIZALMA.CFG", config);
  WriteChampions([](ChampionsRecord& c) {
    SetLastMonthName(c, "SUE \"S\"");
    SetLastMonthScoreText(c, "75.00%");
    SetRecordName(c, "MAX <POWER>");
    SetRecordScoreText(c, "100.00%");
    SetRecordNet(c, 250);
    SetChampionName(c, 3, "J\x81RGEN & CO");
    SetChampionScoreText(c, 3, "90.00%");
    SetChampionPercent(c, 3, 90.0);
  });
  struct Pinned {
    const char* what;
    std::function<void()> write;
    // Digests and sizes are of the page after Steady, not of the raw output. Any wanted change to
    // a page means new values for both.
    uint64_t html, json;
    size_t htmlSize, jsonSize;
  };
  std::vector<PlayerSpec> awkward = kAwkwardPlayers;
  // Scores 5 * 66.67, a tie with the SCRIPT name. EVEN below it ties with the TAB name at 50, so
  // this list pins the order of ties as well.
  awkward.push_back({"A NAME OF 21 LETTERS!", 9, 8, 10, 5, 66.67});
  awkward.push_back({"EVEN", 2, 2, 4, 4, 50.0});
  awkward.push_back({"NOBODY RIGHT", 2, 1, 0, 3, 0.0});
  const std::vector<Pinned> pinned = {
      {"no players", [] { WritePlayerFile({}); }, 16699414503283063445ull, 12459138363486030146ull, 6603, 2541},
      {"awkward names and ties", [&] { WritePlayerFile(awkward); }, 18347326250808770990ull,
       13621315490354175513ull, 7561, 3769},
      {"3,000 players",
       [] {
         WriteManyPlayers(3000, [](int i) {
           const int16_t right = int16_t(i * 37 % 400), wrong = int16_t(i * 11 % 150);
           return PlayerSpec{"PLAYER " + std::to_string(i), int16_t(1 + i % 31), int16_t(1 + i % 28), right,
                             wrong, right + wrong ? 100.0 * right / (right + wrong) : 0.0};
         });
       },
       17789778893248835534ull, 5980974227167623100ull, 403904, 518563},
  };
  // Lies in the build directory and not in the scratch directory, so what is put there can still
  // be looked at after the test.
  const std::filesystem::path artifacts = std::filesystem::path(QUIZ_BINARY_DIR) / "test-artifacts";
  for (const Pinned& p : pinned) {
    SCOPED_TRACE(p.what);
    p.write();
    const ToolRun html = RunTool({"html", "."}), json = RunTool({"json", "."});
    ASSERT_EQ(html.code, 0) << html.err;
    ASSERT_EQ(json.code, 0) << json.err;
    const std::string page = Steady(html.out), data = Steady(json.out);
    EXPECT_EQ(page.size(), p.htmlSize);
    EXPECT_EQ(data.size(), p.jsonSize);
    // A page that changed is kept, to be compared with one of an earlier build.
    for (const auto& [bytes, digest, name] : {std::tuple{page, p.html, "html"}, std::tuple{data, p.json, "json"}}) {
      EXPECT_EQ(Digest(bytes), digest) << name;
      if (Digest(bytes) == digest) continue;
      std::filesystem::create_directories(artifacts);
      // The number is the row's place in the list, found from the element's address, which is why
      // the outer loop has to go by reference. A changed HTML page of the second row becomes
      // quizscores-changed-1.html, holding the steadied bytes.
      WriteFile((artifacts / ("quizscores-changed-" + std::to_string(&p - pinned.data()) + "." + name)).string(),
                bytes);
    }
    // The file -o names holds the same bytes.
    ASSERT_EQ(RunTool({"html", ".", "-o", "page.html"}).code, 0);
    ASSERT_EQ(RunTool({"json", ".", "-o", "page.json"}).code, 0);
    // These come from a second run that may fall in another minute, so they too have to be
    // steadied before they are compared.
    EXPECT_EQ(Steady(ReadFile("page.html")), page);
    EXPECT_EQ(Steady(ReadFile("page.json")), data);
  }
}

// The month is the one the month log names, whatever today's is: the year
// is then this year or, for a month later than today's, last year.
TEST_F(QuizScores, TheMonthIsTheOneTheDataFilesBelongTo) {
  WriteMonthLog("February");
  const ToolRun run = RunTool({"json", "."});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json page = nlohmann::json::parse(run.out);
  EXPECT_EQ(page["month"], "February");
  EXPECT_EQ(page["monthNumber"], 2);
  const int year = page["year"];
  // The usual calendar rule: 2000 is a leap year and 1900 is not. The year is the page's own, so
  // the expected length follows the tool's choice of year.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  EXPECT_EQ(page["dailyChampions"].size(), leap ? 29u : 28u);
  EXPECT_EQ(RunTool({"bulletins", "."}).code, 0);
  EXPECT_NE(ReadFile("QUIZASCI.BBS").find("* February Score Card *"), std::string::npos);
}

TEST_F(QuizScores, PlayersAreListedOneLineEachInFileOrder) {
  WritePlayerFile({{"ANN", 12, 10, 100, 0, 100.0}, {"BOB", 3, 2, 7, 9, 43.75}});
  const ToolRun run = RunTool({"players", "."});
  EXPECT_EQ(run.code, 0) << run.err;
  // The columns are name, days played, right, wrong and average: BOB has 7 of 16 right, which is
  // 43.75 percent. The first number of each specification, 12 and 3, does not appear.
  EXPECT_EQ(run.out, "ANN\t10\t100\t0\t100.00%\nBOB\t2\t7\t9\t43.75%\n");
}

TEST_F(QuizScores, HtmlEscapesEveryNameAndNeedsNothingOutside) {
  WritePlayerFile(kAwkwardPlayers);
  const ToolRun run = RunTool({"html", "."});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string& page = run.out;
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("&lt;SCRIPT&gt;ALERT(1)"), std::string::npos);
  EXPECT_NE(page.find("B\u00fcRGER &quot;Q&quot; &amp; &#39;R&#39;"), std::string::npos);
  // The search tells upper from lower case, so both spellings of the tag are looked for. The
  // escaped player name does not match, because its bracket is written as &lt;. The last entry is
  // a raw control byte, which must have become a blank.
  for (const char* outside : {"<script", "<SCRIPT", "src=", "href=", "url(", "@import", "\x07"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  // The heading is the bulletin's title in its colours: "* " red, the
  // month bright yellow.
  EXPECT_NE(page.find("<span class=\"f12 b0\">* </span><span class=\"f14 b0\">December</span>"),
            std::string::npos);
}

// Debian's Chromium, when the machine has it (tools/install-packages --all).
std::string Chromium() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (std::filesystem::exists(path)) return path;
  // An empty path tells the caller to skip its test.
  return "";
}

// Chromium's headless run of a page: what it printed and its log, in which
// every message of the page's console is a line with ":CONSOLE".
ToolRun RunChromium(const std::vector<std::string>& args) {
  // The profile is kept in the scratch directory, apart from any that the user has. Logging to
  // standard error is what brings console messages into err, and without --no-sandbox Chromium
  // refuses to run as root.
  std::vector<std::string> all = {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                                  "--user-data-dir=" + std::filesystem::absolute("chromium-profile").string(),
                                  "--enable-logging=stderr", "--v=0"};
  all.insert(all.end(), args.begin(), args.end());
  ChildProcess browser;
  browser.Start(Chromium(), all);
  browser.CloseInput();
  const int code = browser.Wait(90000);
  return {code, browser.Output(), browser.Errors()};
}

// The texts of the elements that open with start inside the element of that
// id, in order.
std::vector<std::string> CellsIn(const std::string& dom, const std::string& id, const std::string& start) {
  std::vector<std::string> cells;
  const size_t from = dom.find("id=\"" + id + "\"");
  const size_t to = dom.find("</table>", from);
  // A missing id and a missing table end both give an empty list, so the caller's comparison fails
  // instead of reading cells from elsewhere.
  if (from == std::string::npos || to == std::string::npos) return cells;
  // npos is the largest size_t, so the one condition ends the loop both at the table's end and
  // when nothing more is found.
  for (size_t at = dom.find(start, from); at < to; at = dom.find(start, at)) {
    at += start.size();
    // Takes the text up to the next tag: with start <tr><td> the row <tr><td>7</td> gives 7.
    // Entities stay as the dump writes them.
    cells.push_back(dom.substr(at, dom.find('<', at) - at));
  }
  return cells;
}

TEST_F(QuizScores, HtmlLoadsInChromiumWithTheRankingInOrder) {
  if (Chromium().empty()) GTEST_SKIP() << "no chromium (tools/install-packages --all installs it)";
  std::vector<PlayerSpec> players = kAwkwardPlayers;
  // Adds 30 players to the five awkward ones. The 1 in the divisor keeps i = 0, with no answers at
  // all, from dividing by zero.
  for (int i = 0; i < 30; ++i)
    players.push_back({"PLAYER " + std::to_string(i), int16_t(1 + i), 1, int16_t(i * 7 % 40), int16_t(i % 9),
                       100.0 * (i * 7 % 40) / (i * 7 % 40 + i % 9 + 1)});
  WritePlayerFile(players);
  ASSERT_EQ(RunTool({"html", ".", "-o", "page.html"}).code, 0);
  const std::string url = "file://" + std::filesystem::absolute("page.html").string();

  const ToolRun dom = RunChromium({"--dump-dom", url});
  ASSERT_EQ(dom.code, 0) << dom.err;
  EXPECT_EQ(dom.err.find(":CONSOLE"), std::string::npos) << dom.err;
  std::vector<std::string> expected;
  for (const std::string& name : RankedNames()) {
    std::string html;
    for (char c : name) {
      // This is the browser's way of writing text back, not the tool's: quotes and apostrophes
      // come out plain, though the tool's file holds them as entities.
      if (c == '<') html += "&lt;";
      else if (c == '>') html += "&gt;";
      else if (c == '&') html += "&amp;";
      else if (c == '\x81') html += "\u00fc";
      else if (c == '\x07' || c == '\x09') html += ' ';
      else html += c;
    }
    expected.push_back(html);
  }
  EXPECT_EQ(CellsIn(dom.out, "standings", "<th scope=\"row\" class=\"name\">"), expected);
  std::vector<std::string> ranks;
  for (size_t i = 1; i <= expected.size(); ++i) ranks.push_back(std::to_string(i));
  // Only the first cell of a row directly follows <tr>, so this start picks out the rank column.
  EXPECT_EQ(CellsIn(dom.out, "standings", "<tr><td>"), ranks);
  // The name holding a tag is text: no element came of it.
  EXPECT_NE(dom.out.find(">&lt;SCRIPT&gt;ALERT(1)</th>"), std::string::npos);
  // A browser writes element names in lower case, so an element made from the SCRIPT name would
  // show up in this spelling.
  EXPECT_EQ(dom.out.find("<script"), std::string::npos);
  EXPECT_EQ(CellsIn(dom.out, "champions", "<th scope=\"row\" class=\"name\">").size(), 31u);

  // The page as a phone and a desktop show it, kept for a look.
  const std::filesystem::path artifacts = std::filesystem::path(QUIZ_BINARY_DIR) / "test-artifacts";
  std::filesystem::create_directories(artifacts);
  for (const auto& [name, size] : {std::pair{"quizscores-phone.png", "412,915"},
                                   std::pair{"quizscores-desktop.png", "1280,1000"}}) {
    const std::string shot = (artifacts / name).string();
    // A picture from an earlier test run must not pass for one that this run failed to make.
    std::filesystem::remove(shot);
    const ToolRun run = RunChromium({"--window-size=" + std::string(size), "--screenshot=" + shot, url});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.find(":CONSOLE"), std::string::npos) << run.err;
    // The eight bytes are the signature that opens every PNG file.
    EXPECT_EQ(ReadFile(shot).substr(0, 8), "\x89PNG\r\n\x1a\n") << shot;
  }
}

TEST_F(QuizScores, HtmlGoesToTheFileNamedWhole) {
  WritePlayerFile({{"ANN", 12, 10, 100, 0, 100.0}});
  std::filesystem::create_directory("web");
  std::filesystem::create_directory("door");
  // Moving the files leaves no door data in the current directory, so the tool has to read from
  // the directory it is given, while the -o path still counts from the current one.
  for (const char* name : {"QUIZALMA.CFG", "QUIZALMA.DAT", "QUIZALMA.CMP", "QUIZALMA.LOG"})
    std::filesystem::rename(name, std::string("door/") + name);
  const ToolRun run = RunTool({"html", "door", "-o", "web/scores.html"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(ReadFile("web/scores.html").find(">ANN</th>"), std::string::npos);
}

TEST_F(QuizScores, RemoveTakesOutThePlayerAndKeepsTheRest) {
  WritePlayerFile({{"ANN", 12, 10, 100, 0, 100.0}, {"TEST ACCOUNT", 3, 2, 7, 9, 43.75},
                   {"BOB", 3, 2, 7, 9, 43.75}});
  const std::vector<PlayerRecord> before = StoredPlayers();
  // The name is given in lower case and must still find the stored TEST ACCOUNT.
  const ToolRun run = RunTool({"remove", "test account", "."});
  EXPECT_EQ(run.code, 0) << run.err;
  const std::vector<PlayerRecord> after = StoredPlayers();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(RecordBytes(after[0]), RecordBytes(before[0]));
  // BOB moves up from the third record to the second, with not a byte of him changed.
  EXPECT_EQ(RecordBytes(after[1]), RecordBytes(before[2]));
}

TEST_F(QuizScores, RemoveRefusesAnUnknownNameWithTheClosest) {
  WritePlayerFile({{"JOHN SMITH", 12, 10, 100, 0, 100.0}, {"JON SMITH", 3, 2, 7, 9, 43.75},
                   {"ZED", 3, 2, 7, 9, 43.75}, {"JOHN SMYTHE", 3, 2, 7, 9, 43.75},
                   {"MARY JONES", 3, 2, 7, 9, 43.75}});
  const std::string before = ReadFile("QUIZALMA.DAT");
  const ToolRun run = RunTool({"remove", "JOHN SMIT", "."});
  EXPECT_EQ(run.code, 1);
  // The names come nearest first: JOHN SMITH is one letter away, JON SMITH two and JOHN SMYTHE
  // three. ZED and MARY JONES are too far off to be offered.
  EXPECT_EQ(run.err, "quizscores: no player JOHN SMIT this month; closest: JOHN SMITH, JON SMITH, JOHN SMYTHE\n");
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), before);
}

// A node storing each of its players once, a few milliseconds apart, as
// the end of a caller's day does: a known player by the record number found
// when he was admitted (which a removal moves meanwhile), a new one by name.
int SavingNode(const std::vector<std::string>& names, bool known, int right) {
  std::vector<int> index(names.size(), 0);
  std::vector<PlayerRecord> found(names.size());
  // All numbers are looked up before the first save, so by the later saves they can be out of
  // date. The return value 3 becomes the exit code that the test checks.
  if (known)
    for (size_t i = 0; i < names.size(); ++i)
      if (!FindPlayer(names[i], found[i], index[i])) return 3;
  for (size_t i = 0; i < names.size(); ++i) {
    usleep(3000);
    // StorePlayer takes no arguments and works from these globals, so all four have to be set anew
    // for each player.
    Game.PlayerName = names[i];
    Game.NewPlayer = !known;
    Game.PlayerIndex = index[i];
    Game.CurrentPlayer = MakePlayer({names[i], 16, 2, int16_t(right), 0, 100.0});
    StorePlayer();
  }
  return 0;
}

TEST_F(QuizScores, RemoveWhileTwoNodesSaveLosesNoOtherPlayer) {
  constexpr int kVictims = 40, kFiller = 2000;
  std::vector<PlayerSpec> start;
  std::vector<std::string> known, fresh, filler;
  for (int i = 0; i < kFiller; ++i) {
    // The victims stand between the first 40 fillers, so removing them moves the others up: FILLER
    // 40 goes from the 81st record to the 41st.
    if (i < kVictims) start.push_back({"VICTIM " + std::to_string(i), 1, 1, 1, 0, 100.0});
    start.push_back({"FILLER " + std::to_string(i), 1, 1, 1, 0, 100.0});
    filler.push_back("FILLER " + std::to_string(i));
    // Every twentieth filler is saved again, 100 of the 2000; the rest show whether a record
    // nobody saved was harmed.
    if (i % 20 == 0) known.push_back(filler.back());
  }
  for (int i = 0; i < 100; ++i) fresh.push_back("NEW " + std::to_string(i));
  WritePlayerFile(start);

  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> nodes = {StartBehindGate(gate, [&] { return SavingNode(known, true, 7); }),
                              StartBehindGate(gate, [&] { return SavingNode(fresh, false, 9); })};
  // The parent has to give up both ends of the pipe before the removals begin, so that the nodes
  // are let go and save while the tool runs.
  close(gate[0]);
  close(gate[1]);
  for (int v = 0; v < kVictims; ++v) {
    const ToolRun run = RunTool({"remove", "VICTIM " + std::to_string(v), "."});
    EXPECT_EQ(run.code, 0) << run.err;
  }
  for (pid_t pid : nodes) {
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  std::map<std::string, int> right;
  // emplace reports false for a name already in the map, so a player stored twice is caught here.
  for (const PlayerRecord& r : StoredPlayers())
    EXPECT_TRUE(right.emplace(PlayerRecordName(r), MonthRight(r)).second) << "twice: " << PlayerRecordName(r);
  // 2000 fillers and 100 new players: a victim left behind or a player gone missing changes the
  // count. It has to come before the loops below, whose lookups add missing names to the map.
  EXPECT_EQ(right.size(), filler.size() + fresh.size());
  int lost = 0;
  const std::set<std::string> saved(known.begin(), known.end());
  // A saved filler must hold 7 right answers and an untouched one its first 1. A missing player is
  // looked up as 0 and so counts as lost too.
  for (const std::string& name : filler) lost += right[name] != (saved.count(name) ? 7 : 1);
  for (const std::string& name : fresh) lost += right[name] != 9;
  EXPECT_EQ(lost, 0);
}

TEST_F(QuizScores, EveryCommandHasItsHelpAndTheProgramItsVersion) {
  for (const char* command : {"bulletins", "html", "json", "players", "remove"}) {
    const ToolRun run = RunTool({command, "--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out.rfind(std::string("usage: quizscores ") + command, 0), 0u) << run.out;
  }
  const ToolRun version = RunTool({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("quizscores ", 0), 0u);
  // A wrong command line exits with 2, and a right one that cannot be carried out, such as the
  // missing directory below, with 1.
  EXPECT_EQ(RunTool({"frobnicate"}).code, 2);
  EXPECT_EQ(RunTool({"remove"}).code, 2);
  const ToolRun nowhere = RunTool({"html", "no-such-dir"});
  EXPECT_EQ(nowhere.code, 1);
  EXPECT_NE(nowhere.err.find("no-such-dir"), std::string::npos);
}

}  // namespace
