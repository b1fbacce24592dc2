/*
 * Restores the hint panel from the stored form screen, which wipes the previous hint, then writes
 * the new hint's two lines on it.
 */
#include "setup/hints.h"

#include "pc/text_screen.h"
#include "setup/form_cells.h"
#include "setup/form_screen.h"

namespace {
void WriteHintLine(const HintLine& line, int row) {
  // Column 0 marks an unused line, so its row stays as blank as the restored panel.
  if (line.column == 0) return;
  ScreenTextColor(line.yellow ? FormColour::HintYellow : FormColour::Hint);
  ScreenTextBackground(FormColour::HintBackground);
  ScreenGotoXY(line.column, row);
  ScreenWrite(line.text);
}
}  // namespace

void ShowHint(int number) {
  // The panel with its shadow, as the stored form screen has it.
  for (int row = kHintPanel.top; row <= kHintPanel.bottom + 1; ++row)
    RestoreFormCells(kHintPanel.left, row, kHintPanel.right - kHintPanel.left + 2);
  const Hint& hint = HintAt(number);
  WriteHintLine(hint.first, kHintFirstRow);
  WriteHintLine(hint.second, kHintSecondRow);
}
