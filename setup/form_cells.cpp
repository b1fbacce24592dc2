/*
 * Writes form cells directly into text screen memory, one character byte and one attribute byte
 * each. Blanking and restoring both go through PutFormCell, which drops positions outside the
 * screen, so a run may cross the edge.
 */
#include "setup/form_cells.h"

#include "pc/text_screen.h"
#include "setup/form_screen.h"

namespace {
// Columns and rows count from 1. With 80 columns, column 3 of row 4 gives (3 * 80 + 2) * 2 = 484.
int CellOffset(int column, int row) { return ((row - 1) * kScreenColumns + column - 1) * 2; }
bool OnScreen(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}
}  // namespace

void PutFormCell(int column, int row, uint8_t ch, uint8_t attr) {
  if (!OnScreen(column, row)) return;
  uint8_t* cell = &TextScreen.video[CellOffset(column, row)];
  cell[0] = ch;
  cell[1] = attr;
}

void BlankInputCells(int column, int row, int count) {
  for (int i = 0; i < count; ++i) PutFormCell(column + i, row, ' ', FormColour::Input);
}

void RestoreFormCells(int column, int row, int count) {
  for (int i = 0; i < count; ++i) {
    // Tested here as well because the stored image is read before PutFormCell could refuse the
    // position.
    if (!OnScreen(column + i, row)) continue;
    const int offset = CellOffset(column + i, row);
    PutFormCell(column + i, row, kFormScreen.bytes[offset], kFormScreen.bytes[offset + 1]);
  }
}
