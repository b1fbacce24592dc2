#pragma once
// Taking a player out of the month's player file (a test account, an
// abusive name).
#include <string>
#include <string_view>
#include <vector>

struct PlayerRemoval {
  int removed = 0;                   // records taken out
  std::vector<std::string> closest;  // when none: the nearest names, nearest first
};

// Removes every record of the player of that name (in upper case, as the game
// makes every player's name) under the data files' lock, the rest of the file
// kept in order, through a whole new file renamed over the old one. Another
// node's save stays whole: it stores a player whose record moved by name.
PlayerRemoval RemovePlayer(std::string_view name);
// The distance of two names in single-character edits, for the closest.
int EditDistance(std::string_view a, std::string_view b);
