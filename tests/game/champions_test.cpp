// Saving the caller's progress with the day's champion, and the screen of
// the month's daily champions.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "files/io_error.h"
#include "files/record_file.h"
#include "door/local_output.h"
#include "pc/descriptor_line.h"
#include "pc/dos_files.h"
#include "pc/line_endpoint.h"
#include "pc/program.h"
#include "game/champions.h"
#include "game/screens.h"
#include "pc/keyboard.h"
#include "tests/doubles/program_end.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/game/key_waits.h"
#include "tests/game/player_files.h"
#include "tests/support/scenario.h"
#include "tests/game/topic_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// One day's result as SaveDay stores it; the wrong count and the percent follow from the two
// numbers. {"ANN", 8} is 8 of 10, 2 wrong, 80.0 percent, while {"ANN", 5, 5} is all right but
// unfinished.
struct Save {
  const char* player;
  int right;  // of 10, the day complete unless answered says otherwise
  int answered = 10;
};

// The saves run in order against one set of files; the other fields are what the champions file
// must hold for the played day after the last of them.
struct ChampionCase {
  const char* name;
  std::vector<Save> saves;
  const char* champion;
  double percent;
  const char* scoreText;
};
// googletest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ChampionCase& c, std::ostream* os) { *os << c.name; }

class Saving : public ::testing::Test {
 protected:
  // One save of the named player's day (found in the player file, else new)
  // as it stands after the given answers.
  void SaveDay(const Save& save) {
    Game.PlayerName = save.player;
    int index = 0;
    // The result goes into Game.CurrentPlayer, the record SaveProgress works from, so a second
    // save by the same name carries on from the stored record.
    if (!FindPlayer(save.player, Game.CurrentPlayer, index))
      InitNewPlayerRecord(Game.CurrentPlayer, save.player, GameDate.Today);
    // Set even when the player was found, so the save itself must notice that the name already has
    // a record.
    Game.NewPlayer = true;
    PlayerRecord& player = Game.CurrentPlayer;
    // The day comes from PlayDay and not from Today, so a test can save a make-up day by changing
    // PlayDay first.
    const int day = Game.PlayDay;
    SetDayAnswered(player, day, static_cast<int16_t>(save.answered));
    SetDayRight(player, day, static_cast<int16_t>(save.right));
    SetDayWrong(player, day, static_cast<int16_t>(save.answered - save.right));
    // A day with no answers gets 0.0 rather than a division by zero. The factor 100.0 keeps the
    // sum in floating point: 8 of 10 is 800.0 / 10 = 80.0.
    SetDayPercent(player, day, save.answered ? 100.0 * save.right / save.answered : 0.0);
    SaveProgress();
  }
  PlayFixture game;
};

class DayChampion : public Saving, public ::testing::WithParamInterface<ChampionCase> {};

TEST_P(DayChampion, FollowsTheBestCompleteDay) {
  const ChampionCase& c = GetParam();
  for (const Save& save : c.saves) SaveDay(save);
  ChampionsRecord champions = ReadChampions();
  const int day = Game.PlayDay;
  EXPECT_EQ(ChampionName(champions, day), c.champion);
  EXPECT_DOUBLE_EQ(ChampionPercent(champions, day), c.percent);
  EXPECT_EQ(ChampionScoreText(champions, day), c.scoreText);
  // The neighbouring day must still have its starting name, which shows that the save wrote into
  // its own day's entry.
  EXPECT_EQ(ChampionName(champions, day - 1), "Nobody Yet");
}

// Each name becomes part of a test name, so it may hold only letters, digits and underscores. In
// HigherReplacesATie, ANN sets 80, BOB's equal 80 turns the name into the tie text with the
// percent kept, and DEE's 90 beats that 80 and takes the day.
INSTANTIATE_TEST_SUITE_P(
    Rules, DayChampion,
    ::testing::Values(
        ChampionCase{"ZeroNeverWins", {{"ANN", 0}, {"BOB", 0}}, "Nobody Yet", 0.0, "00.00%"},
        ChampionCase{"FirstCompleteDayWins", {{"ANN", 8}}, "ANN", 80.0, "80.00%"},
        ChampionCase{"EqualIsATie", {{"ANN", 8}, {"BOB", 8}}, "Player's Tied", 80.0, "80.00%"},
        ChampionCase{"AThirdEqualStaysATie", {{"ANN", 8}, {"BOB", 8}, {"CID", 8}},
                     "Player's Tied", 80.0, "80.00%"},
        ChampionCase{"HigherReplacesATie", {{"ANN", 8}, {"BOB", 8}, {"DEE", 9}}, "DEE", 90.0,
                     "90.00%"},
        ChampionCase{"LowerChangesNothing", {{"ANN", 9}, {"BOB", 7}}, "ANN", 90.0, "90.00%"},
        ChampionCase{"OwnEqualKeepsTheName", {{"ANN", 8}, {"ANN", 8}}, "ANN", 80.0, "80.00%"},
        ChampionCase{"AllRight", {{"ANN", 10}}, "ANN", 100.0, "100.00%"},
        ChampionCase{"AnUnfinishedDayNeverCompetes", {{"ANN", 5, 5}}, "Nobody Yet", 0.0,
                     "00.00%"}),
    [](const ::testing::TestParamInfo<ChampionCase>& info) { return info.param.name; });

TEST_F(Saving, AnUnfinishedDayStoresThePlayerButLeavesTheChampionsFile) {
  const std::string before = ReadFile("QUIZALMA.CMP");
  // Four right of four is 100 percent, so comparing percents alone would crown ANN; only the
  // unfinished day keeps her out.
  SaveDay({"ANN", 4, 4});
  EXPECT_EQ(ReadFile("QUIZALMA.CMP"), before);
  // Record 0 is read next, so the test stops here if the store did not leave exactly one record.
  ASSERT_EQ(RecordCount(kPlayerFileName, kPlayerRecordSize), 1);
  PlayerRecord stored;
  ReadRecord(kPlayerFileName, kPlayerRecordSize, 0, stored.bytes);
  EXPECT_EQ(PlayerRecordName(stored), "ANN");
  EXPECT_EQ(DayAnswered(stored, Game.PlayDay), 4);
}

TEST_F(Saving, AMadeUpDayCompetesForTheDayItMakesUp) {
  // Only the played day moves; GameDate.Today stays, and its entry must remain unclaimed at the
  // end.
  Game.PlayDay = 3;
  SaveDay({"ANN", 8});
  ChampionsRecord champions = ReadChampions();
  EXPECT_EQ(ChampionName(champions, 3), "ANN");
  EXPECT_EQ(ChampionScoreText(champions, 3), "80.00%");
  EXPECT_EQ(ChampionName(champions, GameDate.Today), "Nobody Yet");
}

TEST_F(Saving, ANewPlayerSavedTwiceOccupiesOneRecord) {
  SaveDay({"ANN", 2, 3});
  SaveDay({"BOB", 1, 1});
  // BOB's record now lies behind ANN's, so this save has to find record 0 again and overwrite it,
  // taking her count from 3 to 4 without adding a third record.
  SaveDay({"ANN", 3, 4});
  ASSERT_EQ(RecordCount(kPlayerFileName, kPlayerRecordSize), 2);
  PlayerRecord stored;
  ReadRecord(kPlayerFileName, kPlayerRecordSize, 0, stored.bytes);
  EXPECT_EQ(PlayerRecordName(stored), "ANN");
  EXPECT_EQ(DayAnswered(stored, Game.PlayDay), 4);
}

// The player record is stored before the champion: when its write fails (a
// full disk here), the day's champion does not name a day never stored.
TEST_F(Saving, AFailedStoreOfThePlayerLeavesTheChampionsFileAsItWas) {
  // A complete day at 50 percent makes ANN champion, so BOB's 90 below would replace her if the
  // champions file were written at all.
  SaveDay({"ANN", 5});
  const std::string champions = ReadFile("QUIZALMA.CMP");
  ASSERT_EQ(std::remove("QUIZALMA.DAT"), 0);
  // Writing to /dev/full fails with "no space left", so the link makes the store of the player
  // fail without filling a real disk.
  ASSERT_EQ(symlink("/dev/full", "QUIZALMA.DAT"), 0);
  EXPECT_EQ(ProgramEndCode([this] { SaveDay({"BOB", 9}); }), 101);
  EXPECT_EQ(ReadFile("QUIZALMA.CMP"), champions);
  EXPECT_FALSE(HostFileExists("QUIZALMA.CMP.NEW"));
}

// Another node began January while this caller still played a December day:
// the day belongs to files that are gone, so nothing of it is stored in
// January's, and the caller is told in one line before going back.
TEST_F(Saving, ADayOfTheMonthBeforeIsStoredNowhereAfterAnotherNodeBeganTheNewMonth) {
  ASSERT_EQ(LogMonthName(StoredLog()), "December") << "the month the visit began in";
  // The files change underneath the running visit, while the date and played day held in memory
  // still belong to December.
  WriteMonthLogFile("January", 1, 1);
  ChampionsRecord january;
  InitChampionsRecord(january);
  WriteChampionsFile(january);
  WriteFile("QUIZALMA.DAT", "");
  EXPECT_EQ(ProgramEndCode([this] { SaveDay({"BOB", 9}); }), 0);
  EXPECT_EQ(ReadFile("QUIZALMA.DAT"), "");
  // The comparison covers the whole record, so a champion entered under any day of January would
  // show.
  EXPECT_EQ(ReadFile("QUIZALMA.CMP"), RecordBytes(january));
  EXPECT_EQ(LogMonthName(StoredLog()), "January");
  EXPECT_EQ(LocalRow(12), "A new month began meanwhile: your answers since the last save are not counted.");
}

// In the visit's own month the save goes on as ever.
// The day panel names the champion as the save stored or read it, without
// reading the file again when it is refreshed for a make-up day.
TEST_F(Saving, TheDayPanelShowsTheChampionsRecordOfTheLastSave) {
  // ANN's 80 percent beats the 50 in the file, so the save stores her name. BOB has only 5
  // answers, so his day does not compete and the panel keeps the name that the save read.
  const struct {
    Save save;
    const char* shown;
  } cases[] = {{{"ANN", 8}, "ANN"}, {{"BOB", 9, 5}, "BEFORE"}};
  for (const auto& c : cases) {
    ChampionsRecord before;
    InitChampionsRecord(before);
    SetChampionName(before, Game.PlayDay, "BEFORE");
    SetChampionPercent(before, Game.PlayDay, 50.0);
    WriteChampionsFile(before);
    SaveDay(c.save);
    // The file is changed after the save, so a panel that read it again would show AFTER.
    SetChampionName(before, Game.PlayDay, "AFTER");
    WriteChampionsFile(before);
    RefreshDayPanel();
    // The name is padded to the full 21 cells, ANN with 18 blanks, so letters left over from a
    // longer name would fail the test.
    EXPECT_EQ(LocalCells(19, 9, 21), c.shown + std::string(21 - std::strlen(c.shown), ' '));
  }
}

TEST_F(Saving, ADayOfTheFilesMonthIsStored) {
  // The log names the month the visit began in, so the check that turned BOB away in the January
  // test must let him through here.
  WriteMonthLogFile("December", 15, 15);
  SaveDay({"BOB", 9});
  EXPECT_EQ(RecordCount(kPlayerFileName, kPlayerRecordSize), 1);
  ChampionsRecord champions = ReadChampions();
  EXPECT_EQ(ChampionName(champions, Game.PlayDay), "BOB");
}

class ProgressRow : public Saving, public ::testing::WithParamInterface<int> {};

// Only a topic index inside the answered map copies the topic's flags.
TEST_P(ProgressRow, IsCopiedOnlyForATopicInsideTheMap) {
  const int index = GetParam();
  Game.TopicIndex = static_cast<int16_t>(index);
  // Multiples of 3 hold their own position and the rest 0xFF: flag 6 is 6, flag 7 is 0xFF. A row
  // copied with a shift or cut short therefore differs from the original.
  for (int q = 0; q < 120; ++q) Game.TopicProgress[q] = static_cast<uint8_t>(q % 3 ? 0xFF : q);
  Game.PlayerName = "ANN";
  InitNewPlayerRecord(Game.CurrentPlayer, "ANN", GameDate.Today);
  Game.NewPlayer = true;
  // Copied before the save, so it stays as the record was and can be compared with both the stored
  // and the in-memory one.
  PlayerRecord expected = Game.CurrentPlayer;
  // The map has rows 0 to 39 of 120 flags each. For any other index the expected record stays
  // unchanged, so the save must not write a row outside the map.
  if (index >= 0 && index < 40)
    std::memcpy(AnsweredMapRow(expected, index), Game.TopicProgress, 120);
  SaveProgress();
  PlayerRecord stored;
  ReadRecord(kPlayerFileName, kPlayerRecordSize, 0, stored.bytes);
  EXPECT_EQ(std::memcmp(stored.bytes, expected.bytes, kPlayerRecordSize), 0);
  EXPECT_EQ(std::memcmp(Game.CurrentPlayer.bytes, expected.bytes, kPlayerRecordSize), 0);
}

// 0 and 39 are the first and last rows, -1 and 40 the nearest indexes outside them, and 200 lies
// far beyond.
INSTANTIATE_TEST_SUITE_P(Indexes, ProgressRow, ::testing::Values(-1, 0, 3, 39, 40, 200));

class ChampionsScreen : public ::testing::Test {
 protected:
  void Show(int month, const char* monthName, int days) {
    GameDate.Month = static_cast<int16_t>(month);
    GameDate.MonthName = monthName;
    GameDate.DaysInMonth = static_cast<int16_t>(days);
    // The rows are copied while the screen waits for its key, and only then is the key typed that
    // lets it return. Rows are appended, so a test calls Show once.
    WhenWaiting({[this] {
      for (int row = 1; row <= 25; ++row) screen_.push_back(LocalRowFull(row));
      KeyboardTestType("x");
    }});
    ShowDailyChampions();
  }
  // Columns and rows count from 1 as on the screen: At(8, 6, 32) takes 32 characters from offset 7
  // of screen_[5]. Show must have run first.
  std::string At(int column, int row, size_t length) const {
    return screen_[row - 1].substr(column - 1, length);
  }
  PlayFixture game;
  std::vector<std::string> screen_;
};

struct TitleCase {
  int month;
  const char* name;
  int column;
};

class ChampionsTitle : public ChampionsScreen, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(ChampionsTitle, StandsInTheMonthsColumn) {
  Show(GetParam().month, GetParam().name, 30);
  const std::string title = std::string("* ") + GetParam().name + " Daily Champs *";
  EXPECT_EQ(At(GetParam().column, 1, title.size()), title);
  EXPECT_EQ(At(1, 1, GetParam().column - 1), std::string(GetParam().column - 1, ' '));
  EXPECT_EQ(LocalAttr(GetParam().column, 1), 12);
  EXPECT_EQ(LocalAttr(GetParam().column + 2, 1), 14);
}

// The columns are listed by month because centring by length does not give them all: rounding down
// puts February's 25 characters at 28 as listed, but would put August's 23 at 29, not 30.
INSTANTIATE_TEST_SUITE_P(Months, ChampionsTitle,
                         ::testing::Values(TitleCase{1, "January", 29}, TitleCase{2, "February", 28},
                                           TitleCase{3, "March", 30}, TitleCase{5, "May", 31},
                                           TitleCase{8, "August", 30}, TitleCase{9, "September", 28},
                                           TitleCase{10, "October", 29},
                                           TitleCase{12, "December", 28}));

// The screen is cleared before the file is read: a file cut short ends the
// program with the read error reported at the top of the cleared screen.
TEST_F(ChampionsScreen, AFileCutShortEndsWithTheReadErrorOnTheClearedScreen) {
  WriteFile("QUIZALMA.CMP", std::string(100, 'x'));
  // Text left on the screen beforehand makes the clearing visible in the row checks below.
  LocalWrite("the menu was here");
  // Stays -1 if the program does not end, so a normal return fails the check of the code.
  int code = -1;
  try {
    ShowDailyChampions();
  } catch (const PcProgramEnded& ended) {
    code = ended.exitCode;
  }
  EXPECT_EQ(code, DosError::DiskRead);
  EXPECT_EQ(LocalRowFull(1).substr(0, IoErrorText(DosError::DiskRead, "QUIZALMA.CMP").size()),
            IoErrorText(DosError::DiskRead, "QUIZALMA.CMP"));
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(LocalRowFull(row), std::string(80, ' ')) << row;
}

TEST_F(ChampionsScreen, ListsTheMonthsDaysInTwoColumns) {
  ChampionsRecord champions = ReadChampions();
  SetChampionName(champions, 2, "ANN");
  SetChampionPercent(champions, 2, 80.0);
  SetChampionScoreText(champions, 2, "80.00%");
  SetChampionName(champions, 3, "BOB");
  SetChampionPercent(champions, 3, 100.0);
  SetChampionScoreText(champions, 3, "100.00%");
  // February has 28 days here, so this entry must not appear; its place would be the left half of
  // row 20, checked to be blank below.
  SetChampionName(champions, 29, "LATE");
  WriteChampions(champions);
  Show(2, "February", 28);

  EXPECT_EQ(screen_[1], "    \xB1" + std::string(69, '\xC4') + "\xB1" + std::string(5, ' '));
  EXPECT_EQ(At(1, 3, 72),
            "       Day  Player               Score   Day  Player               Score");
  EXPECT_EQ(screen_[3], "     \xB0" + std::string(67, '\xDF') + "\xB0" + std::string(6, ' '));
  EXPECT_EQ(screen_[21], "     \xB0" + std::string(67, '\xDC') + "\xB0" + std::string(6, ' '));

  // Odd days stand on the left from column 8 and even days on the right from column 42, two to a
  // row from row 6. Day 28 falls on row 6 + 27 / 2 = 19. Scores end in the same column, so 100.00%
  // starts one cell earlier than 80.00%.
  EXPECT_EQ(At(8, 6, 32), "1st  Nobody Yet           00.00%");
  EXPECT_EQ(At(42, 6, 32), "2nd  ANN                  80.00%");
  EXPECT_EQ(At(8, 7, 32), "3rd  BOB                 100.00%");
  EXPECT_EQ(At(42, 19, 32), "28th Nobody Yet           00.00%");
  EXPECT_EQ(At(8, 20, 40), std::string(40, ' '));
  EXPECT_EQ(LocalAttr(8, 6), 15);
  EXPECT_EQ(LocalAttr(13, 6), 14);
  EXPECT_EQ(LocalAttr(34, 6), 12);
  EXPECT_EQ(At(32, 23, 17), "* Press Any Key *");
  EXPECT_EQ(LocalAttr(32, 23), 12);
  EXPECT_EQ(LocalAttr(34, 23), 15);
}

// A caller's screen leaves in one write, whole, before the door waits for the
// key, with the same bytes as before: on a packet socket each write of the
// line arrives apart. The other end is read all along, so that a door that
// writes often cannot fill the socket and block.
class PacketReader {
 public:
  explicit PacketReader(int fd) : fd_(fd), thread_([this] { Run(); }) {}
  // Run looks at stop_ at least after every 20 ms poll without data, so the join is short. The
  // thread must end before the members it uses are destroyed.
  ~PacketReader() {
    stop_ = true;
    thread_.join();
  }
  // The writes received once at least bytes have come (2 s at most).
  std::vector<std::string> Once(size_t bytes) {
    // Up to 200 rounds of 10 ms. Received takes the lock only for its count, so the reading thread
    // can add writes between rounds; on a timeout the caller gets what has come so far.
    for (int i = 0; i < 200 && Received() < bytes; ++i) usleep(10000);
    std::lock_guard<std::mutex> lock(mutex_);
    return writes_;
  }

 private:
  // Takes the mutex itself, so it must not be called with the mutex held: a std::mutex cannot be
  // locked twice by one thread.
  size_t Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t total = 0;
    for (const std::string& w : writes_) total += w.size();
    return total;
  }
  void Run() {
    char chunk[8192];
    while (!stop_) {
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, 20) <= 0) continue;
      // On this kind of socket one recv returns one write, which keeps the writes countable. A
      // write longer than the chunk would lose its tail.
      const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
      // Zero means the other end has closed and a negative value an error; either way the thread
      // has nothing more to read.
      if (n <= 0) return;
      std::lock_guard<std::mutex> lock(mutex_);
      writes_.emplace_back(chunk, size_t(n));
    }
  }
  int fd_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> writes_;
  // Declared last because members are built in this order: the thread starts at once and uses the
  // descriptor, flag, mutex and list above.
  std::thread thread_;
};

TEST(ChampionsScreenToACaller, LeavesInOneWriteBeforeTheKeyWait) {
  std::string screen;
  {
    PlayFixture game(true);
    // The result is dropped, so that what the door sent before does not count as part of the
    // champions screen.
    RemoteSent();
    WhenWaiting({[] { KeyboardTestType("x"); }});
    ShowDailyChampions();
    screen = RemoteSent();
  }
  // Keeps the comparison from passing on an empty or tiny screen, for which the reader would have
  // almost nothing to wait for.
  ASSERT_GT(screen.size(), 2000u);
  PlayFixture game(true);
  RemoteSent();
  int pair[2];
  // SOCK_SEQPACKET keeps the border between writes, which a stream socket would lose.
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair), 0);
  auto line = std::make_unique<DescriptorLine>();
  ASSERT_TRUE(line->Open(pair[0], pair[0]));
  LineAttach(1, std::move(line));
  std::vector<std::string> atTheWait;
  {
    PacketReader reader(pair[1]);
    WhenWaiting({[&] {
      // Collected before the key is typed, so bytes that the door held back until after the key
      // would be missing here.
      atTheWait = reader.Once(screen.size());
      KeyboardTestType("x");
    }});
    ShowDailyChampions();
  }
  // The line is detached before its descriptor is closed, and the reader has already been joined
  // at the end of its block, so neither end is closed while in use.
  LineAttach(1, nullptr);
  close(pair[0]);
  close(pair[1]);

  std::string received;
  for (const std::string& w : atTheWait) received += w;
  // The joined bytes must match the first run before the count means anything: a single write
  // holding half the screen would also count as one.
  EXPECT_EQ(received, screen);
  EXPECT_EQ(atTheWait.size(), 1u);
}

}  // namespace
