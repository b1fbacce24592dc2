/*
 * Defines the visit's shared state and resets it with default values, which also leaves
 * CurrentTopic null.
 */
#include "game/state.h"

GameSettingsState GameSettings;
GameDateState GameDate;
GameStateRecord Game;

void GameStateReset() {
  GameSettings = GameSettingsState{};
  GameDate = GameDateState{};
  Game = GameStateRecord{};
}
