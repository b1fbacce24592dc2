/*
 * Poses the PC model as several display adapters and compares the cursor shape that
 * ShowLocalCursor sets with the two bottom lines of the character cell. A second test reads the
 * interrupt log to see that hiding goes through the BIOS. PcTestReset comes first in both, so no
 * adapter or cursor state carries over.
 */
#include "door/local_cursor.h"

#include <gtest/gtest.h>

#include <functional>

#include "pc/dos.h"
#include "pc/text_screen.h"
#include "tests/doubles/interrupt_log.h"
#include "tests/doubles/pc_testing.h"

namespace {

struct AdapterCase {
  const char* adapter;
  // Changes only the fields in which the adapter differs from the freshly reset machine.
  std::function<void(PcMachine&)> pose;
  int startLine, endLine;
};

TEST(LocalCursor, ShowsTheTwoBottomScanLinesOfEachAdapter) {
  const AdapterCase cases[] = {
      {"VGA, 16-line font", [](PcMachine&) {}, 14, 15},
      {"EGA colour, 14-line font", [](PcMachine& m) { m.fontHeight = 14; }, 12, 13},
      {"EGA monochrome, 14-line font",
       [](PcMachine& m) { m.egaMono = true; m.fontHeight = 14; }, 12, 13},
      {"CGA", [](PcMachine& m) { m.egaOrBetter = false; m.equipmentWord = 0x0020; }, 6, 7},
      {"CGA 40 columns", [](PcMachine& m) { m.egaOrBetter = false; m.equipmentWord = 0x0010; },
       6, 7},
      {"MDA", [](PcMachine& m) { m.egaOrBetter = false; m.equipmentWord = 0x0030; }, 12, 13},
  };
  for (const AdapterCase& c : cases) {
    SCOPED_TRACE(c.adapter);
    PcTestReset();
    c.pose(Machine);
    HideLocalCursor();
    // Hidden first, so the shown state below must come from ShowLocalCursor.
    ASSERT_TRUE(TextScreen.cursorHidden);
    ShowLocalCursor();
    EXPECT_FALSE(TextScreen.cursorHidden);
    EXPECT_EQ(TextScreen.cursorStartLine, c.startLine);
    EXPECT_EQ(TextScreen.cursorEndLine, c.endLine);
  }
}

TEST(LocalCursor, HidesThroughTheCursorShapeCall) {
  PcTestReset();
  PcInterruptLogClear();
  HideLocalCursor();
  int count = 0;
  const PcInterruptLog* log = PcInterruptLogData(&count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(log[0].interrupt, 0x10);
  // The high byte of AX is AH, and function 01h of INT 10h sets the cursor shape.
  EXPECT_EQ(log[0].ax >> 8, 0x01);
  EXPECT_TRUE(TextScreen.cursorHidden);
}

}  // namespace
