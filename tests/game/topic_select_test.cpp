// The paged topic list: its frame and legend, the highlight, the pages of
// nine, the choice and the refusal of a topic with nothing left.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/topic_select.h"
#include "pc/keyboard.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/game/key_waits.h"
#include "tests/game/topic_fixture.h"
#include "tests/support/scenario.h"

namespace {

// Drives SelectTopic through a real topic file and a scripted keyboard, reading the result from
// the local screen cells. SelectTopic does not return until a topic is chosen, so the checks on
// the list run inside WhenWaiting callbacks, one for each time the program waits for a key, and
// every callback must type something to let it go on. The callbacks have to be set before
// SelectTopic is called. Once it returns, the choice is read from the global Game state.
constexpr uint8_t kHighlight = 0x70;  // black on light grey

// The name field covers screen columns 53 to 73, which are string positions 52 to 72. On a blank
// row find_last_not_of gives npos, and adding 1 wraps it to 0, so the result is an empty string.
std::string NameAt(int row) {
  std::string cells = LocalRowFull(row).substr(52, 21);
  return cells.substr(0, cells.find_last_not_of(' ') + 1);
}

// The names on rows 9-17, in order, blank rows left out.
std::vector<std::string> PageNames() {
  std::vector<std::string> names;
  for (int row = 9; row <= 17; ++row)
    if (!NameAt(row).empty()) names.push_back(NameAt(row));
  return names;
}

// Both ends are included: Names(0, 2) gives "Topic 0" to "Topic 2", the names NumberedTopics
// writes. PageNames results are compared with it.
std::vector<std::string> Names(int first, int last) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) names.push_back("Topic " + std::to_string(i));
  return names;
}

// The rows whose name is highlighted.
std::vector<int> HighlightedRows() {
  std::vector<int> rows;
  // Looks at the first cell of each name only. Since all nine rows are scanned, comparing with a
  // one-element list also proves that no second row is highlighted.
  for (int row = 9; row <= 17; ++row)
    if (LocalAttr(53, row) == kHighlight) rows.push_back(row);
  return rows;
}

// A new PlayFixture for each test gives it its own scratch directory and a new player with a local
// logon, so progress set in one test does not reach the next.
class TopicSelection : public ::testing::Test {
 protected:
  PlayFixture game;
};

TEST_F(TopicSelection, DrawsTheFrameTheLegendAndHighlightsTheFirstTopic) {
  WriteTopics(NumberedTopics(3));
  WhenWaiting({[] {
    EXPECT_EQ(LocalRowFull(6).substr(46, 30), std::string(30, '\xDC'));
    // The 30 cells add up as 1 edge, 3 blocks, 14 for the title with its blank, 11 blocks and 1
    // edge. The title therefore starts at column 51, where the next check reads its colour.
    EXPECT_EQ(LocalRowFull(7).substr(46, 30),
              "\xDE\xFE\xFE\xFETrivia Topics " + std::string(11, '\xFE') + "\xDD");
    EXPECT_EQ(LocalAttr(51, 7), 14);
    // With three topics on rows 9 to 11, row 12 is the first empty one and shows the bare frame.
    EXPECT_EQ(LocalRowFull(12).substr(46, 30),
              "\xDE\xB0" + std::string(26, ' ') + "\xB0\xDD");
    EXPECT_EQ(LocalRowFull(19).substr(46, 30), "\xDE" + std::string(28, '\xFE') + "\xDD");
    EXPECT_EQ(LocalRowFull(20).substr(46, 30), std::string(30, '\xDF'));
    // The literal is split because a hex escape takes in every hex digit that follows, so "\x18"
    // and "8" written together would become one escape.
    EXPECT_EQ(LocalRowFull(21).substr(50, 22), "[\x18" "8/\x19" "2]  Move Selector");
    // The text starts at column 51, so column 52 is the up arrow, 56 the digit 2, 57 the closing
    // bracket and 60 the M of "Move".
    EXPECT_EQ(LocalAttr(52, 21), 14);
    EXPECT_EQ(LocalAttr(56, 21), 14);
    EXPECT_EQ(LocalAttr(57, 21), 7);
    EXPECT_EQ(LocalAttr(60, 21), 15);
    EXPECT_EQ(LocalRowFull(22).substr(51, 20), "[+/-] Next/Prev Page");
    EXPECT_EQ(LocalRowFull(23).substr(51, 20), "[ENTER] Select Topic");
    EXPECT_EQ(PageNames(), Names(0, 2));
    EXPECT_EQ(LocalAttr(53, 10), 14);
    EXPECT_EQ(HighlightedRows(), std::vector<int>{9});
    KeyboardTestType("\r");
  }});
  SelectTopic();
  EXPECT_EQ(Game.TopicIndex, 0);
  EXPECT_EQ(Game.RemainingInTopic, 1);
}

// One key and the state it must lead to. The numbers are topic indexes counted from 0, not screen
// rows.
struct Step {
  char key;
  int first, last;  // topics on the page after the key
  int highlighted;  // topic highlighted after the key
};
struct PagingCase {
  const char* name;
  int topics;
  std::vector<Step> steps;
};
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

class Paging : public TopicSelection, public ::testing::WithParamInterface<PagingCase> {};

// Each key is typed once the list waits; after it the page and the highlight
// are compared, and ENTER at the end chooses the highlighted topic.
TEST_P(Paging, TurnsPagesAndMovesTheHighlightWithinThem) {
  const PagingCase& c = GetParam();
  WriteTopics(NumberedTopics(c.topics));
  // There is one wait more than there are steps: wait 0 only types the first key, each later wait
  // checks the key before it, and the last one types ENTER.
  std::vector<std::function<void()>> waits;
  for (size_t i = 0; i <= c.steps.size(); ++i) {
    // The index is copied because the callbacks run after this loop has ended; the case itself
    // outlives them and can be captured by reference.
    waits.push_back([&, i] {
      if (i > 0) {
        const Step& step = c.steps[i - 1];
        EXPECT_EQ(PageNames(), Names(step.first, step.last)) << "after key " << i;
        // Turns a topic index into a row: topic 19 on the page starting at 18 belongs on row 9 +
        // 19 - 18 = 10.
        EXPECT_EQ(HighlightedRows(), std::vector<int>{9 + step.highlighted - step.first})
            << "after key " << i;
      }
      KeyboardTestType(std::string(1, i < c.steps.size() ? c.steps[i].key : '\r'));
    });
  }
  WhenWaiting(waits);
  SelectTopic();
  EXPECT_EQ(Game.TopicIndex, c.steps.back().highlighted);
  EXPECT_EQ(TopicName(*Game.CurrentTopic), "Topic " + std::to_string(Game.TopicIndex));
}

// Turning to another page highlights its first topic, but a page key with no page to go to leaves
// the highlight alone, as with topic 19 of twenty. The 2 and 8 keys stop at the ends of a page
// instead of turning it. Eighteen topics fill two pages exactly, so there is no empty third one,
// and with 45 topics the last page holds 36 to 39.
INSTANTIATE_TEST_SUITE_P(
    Lists, Paging,
    ::testing::Values(
        PagingCase{"Five", 5,
                   {{'+', 0, 4, 0}, {'-', 0, 4, 0}, {'2', 0, 4, 1}, {'2', 0, 4, 2},
                    {'2', 0, 4, 3}, {'2', 0, 4, 4}, {'2', 0, 4, 4}, {'8', 0, 4, 3}}},
        PagingCase{"Seventeen", 17,
                   {{'+', 9, 16, 9}, {'+', 9, 16, 9}, {'2', 9, 16, 10}, {'2', 9, 16, 11},
                    {'2', 9, 16, 12}, {'2', 9, 16, 13}, {'2', 9, 16, 14}, {'2', 9, 16, 15},
                    {'2', 9, 16, 16}, {'2', 9, 16, 16}}},
        PagingCase{"Eighteen", 18,
                   {{'+', 9, 17, 9}, {'+', 9, 17, 9}, {'8', 9, 17, 9}, {'2', 9, 17, 10}}},
        PagingCase{"Twenty", 20,
                   {{'-', 0, 8, 0}, {'+', 9, 17, 9}, {'+', 18, 19, 18}, {'2', 18, 19, 19},
                    {'+', 18, 19, 19}, {'-', 9, 17, 9}, {'-', 0, 8, 0}, {'-', 0, 8, 0}}},
        PagingCase{"FortyFiveListsForty", 45,
                   {{'+', 9, 17, 9}, {'+', 18, 26, 18}, {'+', 27, 35, 27}, {'+', 36, 39, 36},
                    {'+', 36, 39, 36}, {'2', 36, 39, 37}, {'2', 36, 39, 38}, {'2', 36, 39, 39},
                    {'2', 36, 39, 39}}}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return info.param.name; });

TEST_F(TopicSelection, TurningThePageLeavesNothingOfALongName) {
  std::vector<Topic> topics = NumberedTopics(10);
  // 21 characters fill the whole name field, so any cell not cleared by the page turn would show
  // up behind "Topic 9" on the same row.
  SetTopicName(topics[0], std::string(21, 'L'));
  WriteTopics(topics);
  WhenWaiting({[] { KeyboardTestType("+"); },
               [] {
                 EXPECT_EQ(NameAt(9), "Topic 9");
                 EXPECT_EQ(PageNames(), Names(9, 9));
                 KeyboardTestType("\r");
               }});
  SelectTopic();
  EXPECT_EQ(Game.TopicIndex, 9);
}

struct RefusalCase {
  const char* name;
  bool emptyTopic;  // else every question answered this month
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public TopicSelection, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ExplainsRestoresTheLegendAndKeepsTheSelection) {
  std::vector<Topic> topics = NumberedTopics(3, 2);
  // Two ways to have nothing left in topic 1: no questions at all, or both answered, where an
  // answered question holds its own index in the player's map row. The topic is changed in memory,
  // so this must come before WriteTopics.
  if (GetParam().emptyTopic)
    SetTopicQuestionCount(topics[1], 0);
  else
    for (int q = 0; q < 2; ++q) AnsweredMapRow(game.Player(), 1)[q] = static_cast<uint8_t>(q);
  WriteTopics(topics);
  // The first callback types two keys at once, so the next wait is already the refusal. Any key,
  // here x, dismisses it. The third wait finds topic 1 still highlighted on row 10, and one step
  // down reaches topic 2, which has both questions left.
  WhenWaiting({
      [] { KeyboardTestType("2\r"); },
      [] {
        EXPECT_EQ(LocalRow(21).substr(46), "You Have Already Completed That");
        EXPECT_EQ(LocalRow(22).substr(48), "Topic, Please Choose Another.");
        EXPECT_EQ(LocalRow(23).find("ENTER"), std::string::npos);
        EXPECT_EQ(LocalAttr(47, 21), 14);
        KeyboardTestType("x");
      },
      [] {
        EXPECT_EQ(LocalRow(21).substr(50), "[\x18" "8/\x19" "2]  Move Selector");
        EXPECT_EQ(LocalRow(22).substr(51), "[+/-] Next/Prev Page");
        EXPECT_EQ(LocalRow(23).substr(51), "[ENTER] Select Topic");
        EXPECT_EQ(HighlightedRows(), std::vector<int>{10});
        EXPECT_EQ(PageNames(), Names(0, 2));
        KeyboardTestType("2\r");
      },
  });
  SelectTopic();
  EXPECT_EQ(Game.TopicIndex, 2);
  EXPECT_EQ(Game.RemainingInTopic, 2);
}

INSTANTIATE_TEST_SUITE_P(Topics, Refusal,
                         ::testing::Values(RefusalCase{"Completed", false},
                                           RefusalCase{"Empty", true}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                           return info.param.name;
                         });

// The first key moves the highlight off its starting place, so finding it on row 10 after the
// refusal to quit shows that the list kept its position and did not start again.
TEST_F(TopicSelection, DecliningToQuitReturnsToTheList) {
  WriteTopics(NumberedTopics(3));
  WhenWaiting({
      [] { KeyboardTestType("2q"); },
      [] {
        EXPECT_EQ(LocalRow(24).substr(53), "Quit Game? [Y/N]");
        KeyboardTestType("n");
      },
      [] {
        EXPECT_EQ(LocalRow(24), "");
        EXPECT_EQ(HighlightedRows(), std::vector<int>{10});
        KeyboardTestType("\r");
      },
  });
  SelectTopic();
  EXPECT_EQ(Game.TopicIndex, 1);
}

TEST_F(TopicSelection, QuittingFromTheListEndsTheVisitWithZero) {
  WriteTopics(NumberedTopics(3));
  // All keys are queued beforehand because nothing needs checking between them. Quitting ends the
  // program from inside SelectTopic, so ProgramEndCode is needed to catch the exit and hand back
  // its code.
  KeyboardTestType("Qyn");
  EXPECT_EQ(ProgramEndCode(SelectTopic), 0);
  EXPECT_EQ(LocalRow(3), "Returning To Test Point BBS...");
}

}  // namespace
