#pragma once
// A door that is running without DoorStart, for tests of the door console and
// of single game screens, plus readers of the local screen.
//
// TestDoorLocal(): every PC test double reset (PcTestReset: fake clock at
// Wed 2026-12-16 10:00:00, empty keyboard, PcHalt throwing PcProgramEnded),
// the serial line, DoorSession and the game state back to their start values,
// then the state DoorStart leaves for a local caller: LocalMode set, output
// window rows 1-24, colours 7 on 0 on both sides, StartTime taken from the
// fake clock, MinutesAllowed 60, the caller JOHN DOE. The status line stays on
// (it draws on row 25 at the first poll of each key wait).
//
// Typical use:
//   TestDoorLocal();
//   KeyboardTestType("A");
//   EXPECT_EQ(DoorReadKey(), 'A');
//   EXPECT_EQ(LocalRow(1), "Hello");
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/doubles/program_end.h"
#include "tests/doubles/scripted_keyboard.h"

void TestDoorLocal();

// TestProgramLoaded(): the program as just loaded, before DoorStart: every PC
// test double, the serial machine and driver, DoorSession and the game state
// reset, then the multitasker detected as the start-up's first step does.
// No line is attached.
void TestProgramLoaded();

// TestDoorRemote(): as TestDoorLocal, but a caller on COM1 over the in-memory
// line (pc/line_endpoint.h) with the built-in UART driver open at 38400 bps:
// LocalMode clear, ComPort 1, GraphicsMode 3 (ANSI), the port marked open.
//   TestDoorRemote();
//   DoorGotoXY(5, 3);
//   EXPECT_EQ(RemoteSent(), "\x1b[3;5f");
//   CallerTypes("y");             // arrives like bytes on a wire
//   EXPECT_EQ(DoorReadKey(), 'y');
//   CallerHangsUp();              // the next send or key wait ends the call
void TestDoorRemote();
// Every byte the door sent to the caller since the last call (the driver's
// output buffer drained first).
std::string RemoteSent();
void CallerTypes(std::string_view bytes);
void CallerHangsUp();

// The characters of local screen row 1-25 (absolute), blanks at the end
// removed, NUL cells read as blanks.
std::string LocalRow(int row);
// The whole 80 columns of a row, nothing removed.
std::string LocalRowFull(int row);
uint8_t LocalChar(int column, int row);
uint8_t LocalAttr(int column, int row);
// Foreground 0-15 and background 0-7 of a cell; blink in LocalBlink.
int LocalForeground(int column, int row);
int LocalBackground(int column, int row);
bool LocalBlink(int column, int row);
// Local cursor, absolute column and row.
int LocalCursorColumn();
int LocalCursorRow();
// Column of the first cell of the row where text starts (1-based), 0 if the
// row does not contain it.
int LocalFind(int row, const std::string& text);
// The characters of a local row from a column (absolute), as they stand.
std::string LocalCells(int column, int row, size_t length);
// Expects the text at column,row with every cell in the attribute (a
// foreground on black is just the colour number).
void ExpectLocalText(int column, int row, const std::string& text, int attribute);
