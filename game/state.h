#pragma once
// The game's state for the whole visit.
#include <cstdint>
#include <string>

#include "common/pstring.h"
#include "common/topic_record.h"
#include "game/records.h"

struct GameSettingsState {
  int16_t QuestionsPerDay = 0;
  int16_t MakeUpDaysPerDay = 0;
  PString<255> AnsiBulletinPath;
  PString<255> AsciiBulletinPath;
  PString<255> GameBbsName;
};
extern GameSettingsState GameSettings;

struct GameDateState {
  int16_t Today = 1, Month = 1, Year = 2000, Weekday = 0, DaysInMonth = 31;
  std::string MonthName = "January";
};
extern GameDateState GameDate;

constexpr int kMaxTopics = 40;

// One topic of the list offered to the caller: its name and its record.
struct TopicChoiceEntry {
  std::string name;
  int16_t record;
};

struct GameStateRecord {
  PString<21> PlayerName;
  PlayerRecord CurrentPlayer{};
  int32_t PlayerIndex = 0;
  bool NewPlayer = false;
  Topic* CurrentTopic = nullptr;  // reserved once for the whole visit
  int16_t TopicCount = 0;
  int16_t TopicIndex = -1;        // outside 0-39 until a topic is loaded
  uint8_t TopicProgress[120]{};
  int16_t RemainingInTopic = 0;
  int16_t PlayDay = 1;
  // The month the data files held when the visit began: the player record
  // and the day played belong to it.
  std::string FilesMonth;
  bool MakeUpChosen = false;
  int16_t LastMinutesShown = 0;
  TopicChoiceEntry TopicChoice[kMaxTopics]{};
  uint32_t DrawSeed = 0;  // of the question draw (ReseedFromClock, Random)
};
extern GameStateRecord Game;

// Back to the state before start-up (every program start; tests).
void GameStateReset();
