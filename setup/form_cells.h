#pragma once
// Cells of the setup form written straight into the text screen memory, as a
// DOS program does, so that a typed control code shows as its glyph instead
// of moving the cursor.
#include <cstdint>

void PutFormCell(int column, int row, uint8_t ch, uint8_t attr);
// Blanks of the input areas' white on black.
void BlankInputCells(int column, int row, int count);
// Cells put back as the stored form screen has them.
void RestoreFormCells(int column, int row, int count);
