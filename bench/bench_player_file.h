#pragma once
// A player file of a given number of players in the current directory, made
// quickly from one record template: names "PLAYER 00000" on, month figures
// that spread the players over the ranking.
#include <cstdio>
#include <string>

#include "door/door_reset.h"
#include "door/session.h"
#include "game/data_files.h"
#include "game/records.h"
#include "game/state.h"
#include "serial/serial.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/pc_testing.h"

namespace bench {

// The door ready to run the game in the current directory on the host's
// clock: a local caller without the status line, bulletins SCORES.ANS and
// SCORES.ASC, data files prepared (the month log for this month).
inline void GameReady() {
  PcTestReset();
  ClockTestUseHost();
  SerialInitialise();
  DoorReset();
  GameStateReset();
  DoorSession.LocalMode = true;
  DoorSession.StatusLineOn = false;
  GameSettings.AnsiBulletinPath = "SCORES.ANS";
  GameSettings.AsciiBulletinPath = "SCORES.ASC";
  PrepareDataFiles();
}

inline std::string PlayerName(int i) {
  char name[22];
  std::snprintf(name, sizeof name, "PLAYER %06d", i);
  return name;
}

inline void WritePlayerFile(int players) {
  std::FILE* file = std::fopen(kPlayerFileName, "wb");
  PlayerRecord r;
  InitNewPlayerRecord(r, "", 1);
  for (int i = 0; i < players; ++i) {
    SetPlayerRecordName(r, PlayerName(i));
    SetLastDayPlayed(r, int16_t(1 + i % 31));
    SetDaysPlayed(r, int16_t(1 + i % 28));
    const int16_t right = int16_t(i * 37 % 400), wrong = int16_t(i * 11 % 150);
    SetMonthRight(r, right);
    SetMonthWrong(r, wrong);
    SetMonthPercent(r, right + wrong ? 100.0 * right / (right + wrong) : 0.0);
    std::fwrite(r.bytes, 1, sizeof r.bytes, file);
  }
  std::fclose(file);
}

}  // namespace bench
