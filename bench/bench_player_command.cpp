// One ranking or player look-up as a whole process, for timing and peak
// memory from outside against one read of the same file (cat):
//   bench_player_command make N    writes a player file of N players here
//   bench_player_command card      the score card's first page
//   bench_player_command bulletins both bulletins
//   bench_player_command play      finds the file's last player, as Play does
//   bench_player_command save      stores that player again, as the day's end does
#include <cstdio>
#include <cstdlib>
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

namespace {

int LastPlayerIndex() { return RecordCount(kPlayerFileName, kPlayerRecordSize) - 1; }

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "make" && argc > 2) {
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
    Game.PlayerName = bench::PlayerName(last);
    Game.NewPlayer = false;
    Game.PlayerIndex = decltype(Game.PlayerIndex)(last);
    StorePlayer();
  } else {
    std::fprintf(stderr, "usage: %s make N | card | bulletins | play | save\n", argv[0]);
    return 2;
  }
  return 0;
}
