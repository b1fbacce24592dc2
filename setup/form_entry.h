#pragma once
// The three ways the setup form takes an entry, each in its input area on the
// local screen: free text, one key out of a set, and a whole number in a
// range. Typed characters are put straight into their cells, white on black.
#include <cstdint>
#include <string>
#include <string_view>

// Up to limit characters from column,row until Enter; Backspace takes the
// last one back. Every other code is taken as a character (Esc and both codes
// of an extended key too), except LF and Ctrl-Z: in the text file the value
// goes to, one would break the line in two and the other end the file.
std::string TextEntry(int column, int row, int limit);

// One of the keys given, shown in the two-cell area at column,row; Backspace
// forgets it, Enter finishes once a key is taken. Other keys, an extended
// key among them, are ignored.
char OneKeyEntry(int column, int row, std::string_view keys);

// A text entry asked again until it is a whole number (decimal digits only)
// from low to high; the first two cells are blanked before each attempt.
std::string NumberEntry(int column, int row, int limit, int low, int high);
bool IsWholeNumberIn(std::string_view text, int low, int high);

// Waits for one of the keys given, without echo; an extended key is skipped whole.
char ReadOneOf(std::string_view keys);
