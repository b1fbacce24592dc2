#pragma once
// The ANSI and plain-text score bulletins.
#include <string>
#include <string_view>
#include <vector>

#include "files/record_file.h"
#include "game/standings.h"

bool BulletinPathInUse(std::string_view path);
// The 22 lines of one bulletin (without their line ends) for the month of
// GameDate, from the champions record and the ranked players of the open
// player file.
std::vector<std::string> BulletinLines(const StandingsTable& table, RecordFile& players,
                                       const ChampionsRecord& champions, bool ansi);
void WriteBulletins();
