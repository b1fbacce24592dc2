#pragma once
// The topic maker's input: the append-style EntryField, the OvertypeField of
// editing, the "Stop Here ?" prompt and the small key waits they share.
#include <cstdint>
#include <string>
#include <string_view>

struct StopAnswer {
  bool stop = false;
  bool save = false;
};

struct EntryResult {
  std::string text;
  StopAnswer stopped;  // stop set: the sysop stopped in the field
};

// "Stop Here ?" on row 23 and, on yes, "Save Progress ? ".
StopAnswer StopPrompt();

// Reads a field of cells x0 .. x0 + length - 1 on row y, black on grey. Every
// code but Backspace, Enter and (in a field that offers stop) Esc is taken as
// a character, control codes and both codes of an extended key included.
EntryResult EntryField(int x0, int y, int length, bool offersStop);

// Changes text in place in the cells x0 .. x0 + length - 1 on row y, which
// already show it: the arrows move, Backspace does nothing, a character
// replaces the one under the cursor or, past the text's end, is added to it.
void OvertypeField(int x0, int y, int length, std::string& text);

// One key for a menu or a prompt: an extended key (both its codes) reads as 0,
// so that its scan code is never taken for a choice (Alt-N's 49 for "1", F7's
// 65 for "A").
uint8_t ReadMenuKey();
// Waits for one of the keys given and returns it.
uint8_t ReadOneOf(std::string_view keys);
// Y, y, N or n; true for yes.
bool ReadYesNoKey();
// Waits for any key; an extended key counts once.
void WaitAnyKey();
