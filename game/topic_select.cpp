// The caller's choice of topic: a paged list of nine names in the right-hand
// panel with a highlight moved by "8" and "2", pages turned by "+" and "-",
// and ENTER to choose.
#include "game/topic_select.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/topic_record.h"
#include "door/console.h"
#include "door/door_log.h"
#include "game/leaving.h"
#include "game/screens.h"
#include "game/state.h"
#include "game/topics.h"

namespace {

constexpr int kPageSize = 9;
constexpr int kNameColumn = 53;
constexpr int kFirstNameRow = 9;

std::string Repeat(uint8_t ch, int count) { return std::string(count, static_cast<char>(ch)); }

// A key in brackets and what it does, as the legend under the list shows it.
void WriteLegendRow(int column, int row, std::string_view key, std::string_view action) {
  WriteColoredAt(column, row, Colour::LightGrey, Colour::Black, "[");
  WriteColored(Colour::Yellow, Colour::Black, key);
  WriteColored(Colour::LightGrey, Colour::Black, "]");
  WriteColored(Colour::White, Colour::Black, action);
}

void DrawLegend() {
  WriteLegendRow(51, 21, std::string{'\x18'} + "8/" + '\x19' + "2", "  Move Selector");
  WriteLegendRow(52, 22, "+/-", " Next/Prev Page");
  WriteLegendRow(52, 23, "ENTER", " Select Topic");
}

void DrawFrame() {
  SetColors(Colour::LightGrey, Colour::Black);
  WriteAt(47, 6, Repeat(220, 30));
  WriteAt(47, 7, std::string{'\xDE'} + Repeat(254, 3));
  WriteColored(Colour::Yellow, Colour::Black, "Trivia Topics ");
  WriteColored(Colour::LightGrey, Colour::Black, Repeat(254, 11) + '\xDD');
  std::string inside(30, ' ');
  inside.front() = '\xDE';
  inside[1] = inside[28] = '\xB0';
  inside.back() = '\xDD';
  for (int row = 8; row <= 18; ++row) WriteAt(47, row, inside);
  WriteAt(47, 19, std::string{'\xDE'} + Repeat(254, 28) + '\xDD');
  WriteAt(47, 20, Repeat(223, 30));
  DrawLegend();
}

void WriteName(int entry, int first, bool highlighted) {
  SetColors(highlighted ? 0 : 14, highlighted ? 7 : 0);
  WriteStoredAt(kNameColumn, kFirstNameRow + entry - first, Game.TopicChoice[entry].name);
}

// Blanks the list area and shows entries first to last, the first highlighted.
// The blanks reach the last column a name of 21 characters takes, so no end of
// a long name stays behind a shorter one on the next page.
void DrawPage(int first, int last, bool blankFirst) {
  if (blankFirst) {
    SetColors(Colour::Black, Colour::Black);
    for (int row = kFirstNameRow; row < kFirstNameRow + kPageSize; ++row)
      WriteAt(kNameColumn - 1, row, std::string(TopicLayout::NameMax + 1, ' '));
  }
  for (int entry = first; entry <= last; ++entry) WriteName(entry, first, false);
  WriteName(first, first, true);
}

void RefuseCompletedTopic() {
  SetColors(Colour::Yellow, Colour::Black);
  for (auto [column, row] : {std::pair{51, 21}, std::pair{52, 22}, std::pair{52, 23}})
    ClearLineFrom(column, row);
  WriteAt(47, 21, "You Have Already Completed That");
  WriteAt(49, 22, "Topic, Please Choose Another.");
  DoorReadKey();
  ClearLineFrom(47, 21);
  ClearLineFrom(49, 22);
  DrawLegend();
  SetColors(Colour::White, Colour::Black);
}

}  // namespace

void SelectTopic() {
  Game.RemainingInTopic = 0;
  BuildTopicList();
  // Only the listed entries can be shown or chosen.
  const int count = std::min<int>(Game.TopicCount, kMaxTopics);
  DrawFrame();

  int first = 0;
  int last = std::min(count, kPageSize) - 1;
  DrawPage(first, last, false);
  int selected = 0;
  bool pageTurned = false;
  // The screen the quit prompt stands on: statistics, list and highlight.
  const auto redrawList = [&] {
    DrawStatsScreen();
    ShowStats();
    DrawFrame();
    DrawPage(first, last, pageTurned);
    WriteName(first, first, false);
    WriteName(selected, first, true);
  };

  // The legend shows the arrows with 8 and 2: a caller's cursor keys move too.
  DoorSetArrowKeys('8', '2');
  for (;;) {
    const uint8_t key = DoorReadKey();
    switch (key) {
      case '8':
        if (selected > first) {
          WriteName(selected, first, false);
          --selected;
          WriteName(selected, first, true);
        }
        break;
      case '2':
        if (selected < last) {
          WriteName(selected, first, false);
          ++selected;
          WriteName(selected, first, true);
        }
        break;
      case '+':
        if (count > kPageSize && last < count - 1) {
          first = last + 1;
          selected = first;
          last = last + 10 <= count ? last + kPageSize : count - 1;
          DrawPage(first, last, true);
          pageTurned = true;
        }
        break;
      case '-':
        if (first > 0) {
          last = first - 1;
          first -= kPageSize;
          selected = first;
          DrawPage(first, last, true);
          pageTurned = true;
        }
        break;
      case KeyCode::Enter:
        if (LoadTopic(selected)) {
          DoorLogEvent("topic chosen: " + TopicName(*Game.CurrentTopic));
          DoorSetArrowKeys(0, 0);
          return;
        }
        RefuseCompletedTopic();
        break;
      case 'Q':
      case 'q':
        QuitFromTopicList(redrawList);
        break;
      default:
        break;
    }
  }
}
