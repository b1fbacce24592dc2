// Text that comes from the data and topic files (player and champion names,
// score texts, topic names, questions, choices) reaches a caller's terminal
// and the bulletins with its control bytes as blanks, whatever the file
// holds; the local screen shows those bytes as their glyphs.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/bulletins.h"
#include "game/champions.h"
#include "game/help.h"
#include "game/leaving.h"
#include "game/play.h"
#include "game/standings.h"
#include "game/topic_select.h"
#include "tests/game/key_waits.h"
#include "tests/game/player_files.h"
#include "tests/game/topic_fixture.h"
#include "tests/support/caller_screen.h"
#include "tests/support/scenario.h"

namespace {

struct Hostile {
  const char* name;
  std::string text;
};
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

// Each fits the narrowest field it is put in (a choice: 20 characters).
const Hostile kHostile[] = {
    {"ClearAndTitle", "\x1b[2J\x1b]0;PWNED\x07X"},
    {"DeleteLines", "\x1b[5M"},  // ESC[5m after the upper-casing of a name
    {"Nul", std::string("AB\0CD", 5)},
    {"Delete", "AB\x7f" "CD"},
    {"LineEnds", "AB\r\n\bCD"},
    {"BellFormFeedShiftOut", "\x07\x0c\x0e" "Z"},
    {"HomeAndErase", "Q\x1b[H\x1b[J"},
};

// The text as it must reach the caller: each control byte a blank.
std::string Blanked(std::string text) {
  for (char& c : text)
    if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F) c = ' ';
  return text;
}

// What the caller's terminal ends up with: every cell and its colours, the
// cursor, the window title and the bells.
struct CallerView {
  std::string cells, title;
  int bells = 0;
};

CallerView ViewOf(const std::string& bytes) {
  CallerScreen caller;
  caller.Feed(bytes);
  CallerView view;
  for (int row = 1; row <= caller.Rows(); ++row) {
    view.cells += caller.RowFull(row) + "|";
    for (int column = 1; column <= caller.Columns(); ++column)
      view.cells += static_cast<char>(caller.Attr(column, row));
    view.cells += "\n";
  }
  view.cells += "cursor " + std::to_string(caller.CursorColumn()) + "," +
                std::to_string(caller.CursorRow());
  view.title = caller.Title();
  view.bells = caller.Bells();
  return view;
}

std::string CallerRowText(const std::string& bytes, int column, int row, size_t length) {
  CallerScreen caller;
  caller.Feed(bytes);
  return caller.RowFull(row).substr(static_cast<size_t>(column - 1), length);
}

// The bytes of the local cells, a NUL cell as NUL.
std::string LocalBytes(int column, int row, size_t length) {
  std::string bytes;
  for (size_t i = 0; i < length; ++i)
    bytes += static_cast<char>(LocalChar(column + static_cast<int>(i), row));
  return bytes;
}

// A remote game (PlayFixture) with its files written by prepare, shown by
// show; the bytes sent up to the first wait for a key. The local screen is
// checked there, and the keys given end the screen (or the program).
struct ScreenRun {
  std::function<void(const std::string&)> prepare;
  std::function<void()> show;
  std::string keys;
};

std::string SentFor(const ScreenRun& run, const std::string& text,
                    const std::function<void()>& atWait) {
  PlayFixture game(true);
  run.prepare(text);
  std::string sent;
  if (run.keys.empty()) {
    run.show();
    sent = RemoteSent();
    atWait();
    return sent;
  }
  WhenWaiting({[&] {
    sent = RemoteSent();
    atWait();
    CallerTypes(run.keys);
  }});
  EXPECT_NE(ProgramEndCode(run.show), kStuckExitCode);
  return sent;
}

// Where a screen shows the text, on both sides.
struct Place {
  int column, row;
};

// The caller sees the screen as if the file held blanks where it holds
// control bytes: every cell and colour alike, no title set, no bell rung,
// nothing cleared or scrolled; the local screen shows the bytes themselves.
void ExpectShownHarmlessly(const ScreenRun& run, const std::string& text, Place place) {
  const std::string blanked = Blanked(text);
  const std::string hostileSent = SentFor(run, text, [&] {
    EXPECT_EQ(LocalBytes(place.column, place.row, text.size()), text) << "the local glyphs";
  });
  const std::string blankedSent = SentFor(run, blanked, [] {});
  const CallerView hostile = ViewOf(hostileSent), expected = ViewOf(blankedSent);
  EXPECT_EQ(hostile.cells, expected.cells);
  EXPECT_EQ(hostile.title, "");
  EXPECT_EQ(hostile.bells, 0);
  EXPECT_EQ(CallerRowText(hostileSent, place.column, place.row, text.size()), blanked);
  EXPECT_EQ(hostileSent, blankedSent) << "the same bytes as for blanks";
}

class StoredText : public ::testing::TestWithParam<Hostile> {};

void WriteHostileChampions(const std::string& text) {
  ChampionsRecord champions;
  InitChampionsRecord(champions);
  ResetDailyChampions(champions);
  SetLastMonthName(champions, text);
  SetLastMonthScoreText(champions, text);
  SetRecordName(champions, text);
  SetRecordScoreText(champions, text);
  for (int day = 1; day <= 31; ++day) {
    SetChampionName(champions, day, text);
    SetChampionScoreText(champions, day, text);
  }
  WriteChampionsFile(champions);
}

TEST_P(StoredText, ReachesTheScoreCardAsBlanks) {
  const std::string text = GetParam().text;
  const ScreenRun run{[](const std::string& t) {
                        WritePlayerFile({{"ANN", 3, 2, 9, 1, 90.0}, {t, 2, 1, 5, 5, 50.0}});
                        WriteHostileChampions(t);
                      },
                      ShowScoreCard, "x"};
  ExpectShownHarmlessly(run, text, {9, 7});
}

TEST_P(StoredText, ReachesTheDailyChampionsAsBlanks) {
  const std::string text = GetParam().text;
  const ScreenRun run{WriteHostileChampions, ShowDailyChampions, "x"};
  ExpectShownHarmlessly(run, text, {13, 6});
}

TEST_P(StoredText, ReachesTheStatisticsAsBlanks) {
  const std::string text = GetParam().text;
  const ScreenRun run{[](const std::string& t) {
                        WriteHostileChampions(t);
                        SetPlayerRecordName(Game.CurrentPlayer, t);
                      },
                      [] {
                        DrawStatsScreen();
                        ShowStats();
                      },
                      ""};
  ExpectShownHarmlessly(run, text, {10, 5});
  ExpectShownHarmlessly(run, text, {19, 9});
}

TEST_P(StoredText, ReachesTheQuestionScreenAsBlanks) {
  const std::string text = GetParam().text;
  const ScreenRun run{[](const std::string& t) {
                        WriteTopics({MakeTopic(t, {Choice(t, {t, "Two", t, "Four"}, 'B')})});
                        GameSettings.QuestionsPerDay = 1;
                        Game.RemainingInTopic = 0;
                        BuildTopicList();
                        LoadTopic(0);
                        DrawStatsScreen();
                        ShowStats();
                        DrawTopicPanel();
                      },
                      PlayQuestions, "qyn"};
  ExpectShownHarmlessly(run, text, {47, 12});
  ExpectShownHarmlessly(run, text, {54, 17});
  ExpectShownHarmlessly(run, text, {54, 19});
}

TEST_P(StoredText, ReachesTheTopicListAsBlanks) {
  const std::string text = GetParam().text;
  const ScreenRun run{[](const std::string& t) {
                        WriteTopics({MakeTopic("First", {TrueFalse("Q", 'T')}),
                                     MakeTopic(t, {TrueFalse("Q", 'T')})});
                        DrawStatsScreen();
                        ShowStats();
                      },
                      SelectTopic, "qyn"};
  ExpectShownHarmlessly(run, text, {53, 10});
}

// A line of the help file, which holds no line ends of its own.
TEST_P(StoredText, ReachesTheHelpPagesAsBlanks) {
  std::string text = GetParam().text;
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  const ScreenRun run{[](const std::string& t) {
                        WriteFile("QUIZALMA.HLP", "Heading\r\n" + t + "\r\nMore\r\n");
                      },
                      ShowHelp, "n"};
  ExpectShownHarmlessly(run, text, {1, 7});
}

// The board's name from the configuration file, on the exit screen.
TEST_P(StoredText, ReachesTheExitScreenAsBlanks) {
  const std::string text = GetParam().text;
  const ScreenRun run{[](const std::string& t) { GameSettings.GameBbsName = t; },
                      ShowExitScreen, ""};
  ExpectShownHarmlessly(run, text, {14, 3});
}

// Both bulletins hold exactly the bytes they hold for blanks.
TEST_P(StoredText, ReachesBothBulletinsAsBlanks) {
  const std::string text = GetParam().text;
  auto bulletins = [](const std::string& t) {
    PlayFixture game;
    WritePlayerFile({{"ANN", 3, 2, 9, 1, 90.0}, {t, 2, 1, 5, 5, 50.0}});
    WriteHostileChampions(t);
    WriteBulletins();
    return std::pair{ReadFile("QUIZANSI.BBS"), ReadFile("QUIZASCI.BBS")};
  };
  const auto [ansi, plain] = bulletins(text);
  const auto [blankedAnsi, blankedPlain] = bulletins(Blanked(text));
  EXPECT_EQ(ansi, blankedAnsi);
  EXPECT_EQ(plain, blankedPlain);
  for (char c : plain) {
    const uint8_t byte = static_cast<uint8_t>(c);
    EXPECT_TRUE((byte >= 0x20 && byte != 0x7F) || c == '\r' || c == '\n') << int(byte);
  }
  CallerScreen reader;
  reader.Feed(ansi);
  EXPECT_EQ(reader.Title(), "");
  EXPECT_EQ(reader.Bells(), 0);
  EXPECT_EQ(reader.RowFull(7).substr(8, text.size()), Blanked(text));
}

INSTANTIATE_TEST_SUITE_P(Files, StoredText, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
