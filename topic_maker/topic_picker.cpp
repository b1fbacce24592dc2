/*
 * Lists the topics of the file in pages and runs a key loop until Enter picks one. The names are
 * read once into a list at the start, so moving and paging never go back to the file. The loop
 * keeps the page bounds, the chosen index and its screen row in step, and redraws only the two
 * entries concerned on a move but the whole page on a page change.
 */
#include "topic_maker/topic_picker.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pc/key_codes.h"
#include "pc/text_screen.h"
#include "topic_maker/input_fields.h"
#include "topic_maker/screen_output.h"
#include "topic_maker/screen_parts.h"
#include "topic_maker/topic_file.h"
#include "topic_maker/topic_maker_state.h"

namespace {

constexpr int kFirstRow = 10, kLastRow = 18, kPageRows = 9, kColumn = 32;

struct TopicListEntry {
  std::string name;  // the first 20 characters
  int record;
};

void DrawEntry(const TopicListEntry& entry, int row, bool selected) {
  if (selected)
    PutTextAt(kColumn, row, Colour::Black, Colour::LightGrey, entry.name);
  else
    PutTextAt(kColumn, row, Colour::White, Colour::Red, entry.name);
}

void DrawPage(const std::vector<TopicListEntry>& list, int first, int last) {
  // Entries paint only as many cells as their name has, so the rows are blanked first, or longer
  // names and unused rows of the previous page would remain.
  for (int row = kFirstRow; row <= kLastRow; ++row)
    PutTextAt(kColumn, row, Colour::Black, Colour::Red, std::string(21, ' '));
  for (int i = first; i <= last; ++i) DrawEntry(list[size_t(i)], kFirstRow + i - first, false);
  DrawEntry(list[size_t(first)], kFirstRow, true);
}

}  // namespace

int TopicPicker(const ScreenImage& listScreen) {
  ShowScreenImage(listScreen);
  std::vector<TopicListEntry> list;
  const int records = std::min(TopicFileCount(), kTopicListMax);
  for (int k = 0; k < records; ++k) {
    // Each read overwrites the shared topic buffer, which afterwards holds the last topic listed,
    // not the chosen one.
    TopicFileRead(k, TopicMaker.topic);
    list.push_back({TopicName(TopicMaker.topic).substr(0, 20), k});
  }
  const int count = int(list.size());
  if (count == 0) return 0;

  int first = 0, last = std::min(kPageRows - 1, count - 1);
  for (int i = first; i <= last; ++i) DrawEntry(list[size_t(i)], kFirstRow + i, false);
  int selected = 0, row = kFirstRow;
  DrawEntry(list[0], row, true);
  for (;;) {
    ScreenGotoXY(kColumn, row);
    const uint8_t key = ReadMenuKey();
    // Moves stay within the page: the row test stops at a full page's end, the count test at the
    // end of a short last page.
    if (key == '2' && row <= kLastRow - 1 && selected + 1 < count) {
      DrawEntry(list[size_t(selected)], row, false);
      ++row;
      ++selected;
      DrawEntry(list[size_t(selected)], row, true);
    } else if (key == '8' && row > kFirstRow) {
      DrawEntry(list[size_t(selected)], row, false);
      --row;
      --selected;
      DrawEntry(list[size_t(selected)], row, true);
    } else if ((key == '+' && last + 1 < count) || (key == '-' && first > 0)) {
      if (key == '+') {
        first = last + 1;
        last = std::min(last + kPageRows, count - 1);
      } else {
        last = first - 1;
        // Pages start at multiples of nine, so this cannot go below 0. With 20 topics the pages
        // are 0-8, 9-17 and 18-19, and going back from 18 gives 9-17.
        first = first - kPageRows;
      }
      DrawPage(list, first, last);
      selected = first;
      row = kFirstRow;
    } else if (key == KeyCode::Enter) {
      return list[size_t(selected)].record;
    }
  }
}
