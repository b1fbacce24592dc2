// One ranking or player look-up as a whole process, for timing and peak
// memory from outside against one read of the same file (cat):
//   bench_player_command make N    writes a player file of N players here
//   bench_player_command card      the score card's first page
//   bench_player_command bulletins both bulletins
//   bench_player_command play      finds the file's last player, as Play does
//   bench_player_command save      stores that player again, as the day's end does
//   bench_player_command save-new  stores a first-time caller, as the day's end
//                                  does: the name is looked for through the
//                                  whole file, then the record is added (the
//                                  first run adds it last, later runs find it
//                                  there)
// The game runs on the host's clock, so the month log written here is this
// month's: a real door started in the directory later this month runs no
// month change on the file. make refuses a directory that holds a
// QUIZALMA.CFG, the sign of a real installation.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/bench_player_file.h"
#include "door/session.h"
#include "game/bulletins.h"
#include "game/data_files.h"
#include "game/standings.h"
#include "game/state.h"
#include "pc/keyboard.h"
#include "serial/serial.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/scripted_keyboard.h"

namespace {

int LastPlayerIndex() { return RecordCount(kPlayerFileName, kPlayerRecordSize) - 1; }

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "make" && argc > 2) {
    if (std::filesystem::exists("QUIZALMA.CFG")) {
      std::fprintf(stderr, "%s: this directory holds a QUIZALMA.CFG; make a player file elsewhere\n",
                   argv[0]);
      return 2;
    }
    bench::GameReady();
    bench::WritePlayerFile(std::atoi(argv[2]));
    return 0;
  }
  bench::GameReady();
  if (what == "card") {
    KeyboardTestType("N");
    ShowScoreCard();
  } else if (what == "bulletins") {
    WriteBulletins();
  } else if (what == "play") {
    int index = 0;
    PlayerRecord record;
    if (!FindPlayer(bench::PlayerName(LastPlayerIndex()), record, index)) return 1;
  } else if (what == "save") {
    // The player as admitted: the record and its number are known already.
    const int last = LastPlayerIndex();
    ReadRecord(kPlayerFileName, kPlayerRecordSize, last, Game.CurrentPlayer.bytes);
    Game.PlayerName = PlayerRecordName(Game.CurrentPlayer);
    Game.NewPlayer = false;
    Game.PlayerIndex = decltype(Game.PlayerIndex)(last);
    StorePlayer();
  } else if (what == "save-new") {
    Game.PlayerName = "A FIRST-TIME CALLER";
    InitNewPlayerRecord(Game.CurrentPlayer, Game.PlayerName.str(), 1);
    Game.NewPlayer = true;
    StorePlayer();
  } else {
    std::fprintf(stderr, "usage: %s make N | card | bulletins | play | save | save-new\n", argv[0]);
    return 2;
  }
  return 0;
}
