#pragma once
// The game's own settings: the leading lines of the configuration file.
#include <string_view>

// Reads lines 1, 2, 3, 4 and 7 of the file into GameSettings; a file that
// cannot be opened leaves them as they are, a count that is not a number is
// the fatal input/output error 106.
void ReadGameSettings(std::string_view fileName);
