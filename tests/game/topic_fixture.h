#pragma once
// Topic files built question by question for tests, and a game ready to play
// them: a local door without DoorStart, fresh data files in a scratch
// directory, a new player JOHN DOE on today's date (Wed 2026-12-16).
//
//   PlayFixture game;                               // in a test fixture
//   WriteTopics({MakeTopic("Space", {TrueFalse("Mars is red", 'T')})});
//   game.Choose(0);                                 // LoadTopic after a selection
//   KeyboardTestType("t");
#include <cstring>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "door/console.h"
#include "game/data_files.h"
#include "game/game_date.h"
#include "game/records.h"
#include "game/screens.h"
#include "game/state.h"
#include "game/topics.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/topic_file_writer.h"

inline QuestionText Choice(const std::string& line, const std::vector<std::string>& choices,
                           char correct) {
  QuestionText q;
  q.lines[0] = line;
  q.kind = kKindMultipleChoice;
  q.correctChoice = static_cast<uint8_t>(correct);
  for (size_t i = 0; i < choices.size() && i < 4; ++i) q.choices[i] = choices[i];
  return q;
}

inline QuestionText TrueFalse(const std::string& line, char answer) {
  QuestionText q;
  q.lines[0] = line;
  q.kind = kKindTrueFalse;
  q.trueFalse = static_cast<uint8_t>(answer);
  return q;
}

inline QuestionText FillIn(const std::string& line, const std::string& answer) {
  QuestionText q;
  q.lines[0] = line;
  q.kind = kKindFillIn;
  q.choices[0] = answer;
  return q;
}

inline Topic MakeTopic(const std::string& name, const std::vector<QuestionText>& questions) {
  Topic topic;
  TopicClear(topic);
  SetTopicName(topic, name);
  for (const QuestionText& q : questions) TopicAddQuestion(topic, q);
  return topic;
}

// count topics named "Topic 0", "Topic 1" ..., each with questionsEach true
// questions whose first lines are "Q0", "Q1" ...
inline std::vector<Topic> NumberedTopics(int count, int questionsEach = 1) {
  std::vector<QuestionText> questions;
  for (int q = 0; q < questionsEach; ++q) questions.push_back(TrueFalse("Q" + std::to_string(q), 'T'));
  std::vector<Topic> topics;
  for (int i = 0; i < count; ++i) topics.push_back(MakeTopic("Topic " + std::to_string(i), questions));
  return topics;
}

inline void WriteTopics(const std::vector<Topic>& topics) {
  WriteTopicFile(kTopicFileName, topics.data(), topics.size());
}

class PlayFixture {
 public:
  // remote: a caller on the in-memory line instead of a local logon.
  explicit PlayFixture(bool remote = false) {
    if (remote)
      TestDoorRemote();
    else
      TestDoorLocal();
    Game.CurrentTopic = &topic_;
    PrepareDataFiles();
    ReadGameDate();
    GameSettings.QuestionsPerDay = 10;
    GameSettings.MakeUpDaysPerDay = 0;
    GameSettings.GameBbsName = "Test Point BBS";
    GameSettings.AnsiBulletinPath = "QUIZANSI.BBS";
    GameSettings.AsciiBulletinPath = "QUIZASCI.BBS";
    Game.PlayerName = "JOHN DOE";
    InitNewPlayerRecord(Game.CurrentPlayer, "JOHN DOE", GameDate.Today);
    Game.NewPlayer = true;
  }
  // The play screen with topic i loaded, as the menu leaves it for play.
  void Choose(int i) {
    Game.RemainingInTopic = 0;
    BuildTopicList();
    LoadTopic(i);
    DrawStatsScreen();
    ShowStats();
    DrawTopicPanel();
  }
  PlayerRecord& Player() { return Game.CurrentPlayer; }

 private:
  ScratchDir dir_;
  Topic topic_;
};
