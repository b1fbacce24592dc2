#pragma once
// The game's three data files in the current directory, shared by all nodes.
#include <string>
#include <string_view>

#include "files/file_lock.h"
#include "common/player_layout.h"
#include "game/records.h"

constexpr const char* kChampionsFileName = "QUIZALMA.CMP";
constexpr const char* kMonthLogFileName = "QUIZALMA.LOG";

// While one is alive no other node changes the data files (it nests).
using DataFilesLock = ScopedFileLock;

// Creates the missing files; true when the month log was one of them.
bool PrepareDataFiles();
// A player file of no records, in place of any other.
void EmptyPlayerFile();

// The month the month log names: the month the player and champions files
// hold. The start-up keeps it in Game.FilesMonth (PrepareDataFiles, and the
// monthly check when it starts a new month).
std::string FilesMonthName();

// The champions record, read just before use and written right after.
ChampionsRecord ReadChampions();
void WriteChampions(const ChampionsRecord& champions);
// Read-change-write of the champions record while no other node can touch
// it: reads the record, lets change alter it, writes it back; the record as
// stored.
ChampionsRecord UpdateChampions(void (*change)(ChampionsRecord& champions));

// Finds PlayerName in the player file: true and the record and its number,
// or false and the record count.
bool FindPlayer(std::string_view name, PlayerRecord& record, int& index);
// Stores Game.CurrentPlayer: by PlayerIndex, or by name for a new player
// (overwriting the first record of that name, else appending) and for a known
// player whose record is no longer at PlayerIndex. All under the lock; the
// record is committed to disk before the lock is let go.
void StorePlayer();

