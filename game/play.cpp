// Question play: the day's questions drawn from the chosen topic, answered by
// one key or a typed line, judged and counted, and the end of the day with
// its offer of a make-up day or the game over.
#include "game/play.h"

#include <string>
#include <vector>

#include "common/text.h"
#include "door/chat.h"
#include "door/clock.h"
#include "door/console.h"
#include "door/door_log.h"
#include "door/environment.h"
#include "door/session.h"
#include "game/answer_line.h"
#include "game/calendar.h"
#include "game/champions.h"
#include "game/leaving.h"
#include "game/records.h"
#include "game/screens.h"
#include "game/standings.h"
#include "game/state.h"
#include "game/topic_select.h"
#include "game/topics.h"

namespace {

constexpr int kAnswerMax = 20;
constexpr int kAnswerColumn = 47, kAnswerRow = 18;

enum class Outcome { Right, Wrong, NewTopic };

const Topic& CurrentTopic() { return *Game.CurrentTopic; }

void WriteTopicHeading() {
  const std::string name = TopicName(CurrentTopic());
  SetColors(Colour::Yellow, Colour::Black);
  WriteStoredAt(62 - static_cast<int>(name.size()) / 2, 8, name);
  WriteAt(46, 11, "Question:");
}

bool KnownKind(uint8_t kind) {
  return kind == kKindMultipleChoice || kind == kKindTrueFalse || kind == kKindFillIn;
}

// A question the caller can still be asked: not yet answered correctly this
// month, and of a kind the game knows how to ask.
bool Askable(int q) {
  return Game.TopicProgress[q] != q && KnownKind(QuestionKind(CurrentTopic(), q));
}

std::vector<int> AskableQuestions() {
  std::vector<int> pool;
  for (int q = 0; q < QuestionsInUse(CurrentTopic()); ++q)
    if (Askable(q)) pool.push_back(q);
  return pool;
}

// One draw from the clock-seeded generator; when it hits a question that
// cannot be asked, the choice is made among the askable ones directly. A
// clock seed repeats within the same hundredth of a second, so drawing again
// until a hit could take long or never end, and could miss some questions.
int DrawQuestion() {
  const int count = QuestionsInUse(CurrentTopic());
  ReseedFromClock(static_cast<uint32_t>(count));
  const int q = static_cast<int>(Random(static_cast<uint32_t>(count)));
  if (Askable(q)) return q;
  const std::vector<int> pool = AskableQuestions();
  return pool[Random(static_cast<uint32_t>(pool.size()))];
}

void ShowQuestion(int q) {
  const Topic& topic = CurrentTopic();
  SetColors(Colour::White, Colour::Black);
  for (int line = 0; line < 4; ++line) WriteStoredAt(47, 12 + line, QuestionLine(topic, q, line));
  switch (QuestionKind(topic, q)) {
    case kKindMultipleChoice:
      for (int choice = 0; choice < 4; ++choice) {
        WriteColoredAt(51, 17 + choice, Colour::Yellow, Colour::Black,
                       std::string{static_cast<char>('A' + choice)} + ". ");
        WriteStoredColored(Colour::White, Colour::Black, QuestionChoice(topic, q, choice));
      }
      ParkCursor();
      break;
    case kKindTrueFalse:
      WriteColoredAt(51, 17, Colour::Yellow, Colour::Black, "True Or False ?");
      WriteColored(Colour::White, Colour::Black, " (T/F)");
      ParkCursor();
      break;
    default:
      WriteColoredAt(47, 17, Colour::Yellow, Colour::Black, "Enter Answer ");
      WriteColored(Colour::White, Colour::Black, "(20 Char's Max)");
      WriteColored(Colour::Yellow, Colour::Black, ":");
      break;
  }
}

// The statistics and the panel with the topic's name, no question in it.
void RedrawPlayPanel() {
  DoorClearScreen();
  DrawStatsScreen();
  ShowStats();
  DrawTopicPanel();
  WriteTopicHeading();
}

void RedrawPlayScreen(int q) {
  RedrawPlayPanel();
  ShowQuestion(q);
}

void BlankPlayAnswerField() { BlankAnswerField(kAnswerMax, kAnswerColumn, kAnswerRow); }

// The topic list, then the play panel drawn again for the topic chosen.
void ChooseNextTopic() {
  SelectTopic();
  ClearRightPanel();
  DrawTopicPanel();
  WriteTopicHeading();
}

// The caller leaves this topic for another; the progress in it is saved first.
void ChangeTopic() {
  SaveProgress();
  ClearSidePanel();
  ChooseNextTopic();
}

void DrawExhaustedMessage() {
  ClearLineFrom(46, 11);
  SetColors(Colour::White, Colour::Black);
  WriteAt(48, 12, "You Have Correctly Answered");
  WriteAt(48, 13, "  All Of The Questions In");
  WriteAt(48, 14, "     The Current Topic.");
  SetColors(Colour::Yellow, Colour::Black);
  WriteAt(48, 16, " You Must Now Select A New");
  WriteAt(48, 17, "          Topic.");
  WriteAt(48, 19, "       Press Any Key");
}

void ExhaustedTopic() {
  DrawExhaustedMessage();
  ReadScreenKey([] {
    RedrawPlayPanel();
    ClearQuestionPanel();
    DrawExhaustedMessage();
  });
  ChangeTopic();
}

// Kinds 1 and 2: one key is the answer.
Outcome WaitForAnswerKey(int q) {
  const Topic& topic = CurrentTopic();
  const uint8_t kind = QuestionKind(topic, q);
  IdlePollCounter idle;
  for (;;) {
    if (DoorSession.ChatOccurred) {
      RedrawPlayScreen(q);
      ParkCursor();
      DoorChatHandled();
    }
    const int16_t shown = Game.LastMinutesShown;
    RefreshTimes();
    if (Game.LastMinutesShown != shown) ParkCursor();
    if (!DoorKeyPressed()) {
      IdlePollMissed(idle);
      continue;
    }
    const uint8_t key = DoorReadKey();
    if (key == 'Q' || key == 'q') {
      QuitFromQuestion([q] { RedrawPlayScreen(q); });
      continue;
    }
    if (key == 'N' || key == 'n') return Outcome::NewTopic;
    const uint8_t answer = UpperCaseChar(key);
    if (kind == kKindMultipleChoice && answer >= 'A' && answer <= 'D')
      return answer == QuestionCorrectChoice(topic, q) ? Outcome::Right : Outcome::Wrong;
    if (kind == kKindTrueFalse && (answer == 'T' || answer == 'F'))
      return answer == QuestionTrueFalse(topic, q) ? Outcome::Right : Outcome::Wrong;
  }
}

// Kind 3: a typed line, compared upper-cased with the stored answer.
Outcome WaitForTypedAnswer(int q) {
  for (;;) {
    BlankPlayAnswerField();
    const std::string answer = ReadAnswerLine(kAnswerMax, kAnswerColumn, kAnswerRow, q);
    if (answer == "Q" || answer == "q") {
      QuitFromQuestion([q, &answer] {
        RedrawPlayScreen(q);
        BlankPlayAnswerField();
        DoorWrite(answer);
      });
      continue;
    }
    if (answer == "N" || answer == "n") return Outcome::NewTopic;
    return UpperCase(answer) == QuestionChoice(CurrentTopic(), q, 0) ? Outcome::Right : Outcome::Wrong;
  }
}

void ShowNotice(int column, int row, std::string_view word, int milliseconds) {
  WriteColoredAt(column, row, Colour::LightGrey, Colour::Black, "* ");
  WriteColored(Colour::LightRed, Colour::Black, word);
  WriteColored(Colour::LightGrey, Colour::Black, " *");
  DoorDelay(milliseconds);
  ClearLineFrom(56, row);
}

void CountAnswer(int q, Outcome outcome) {
  PlayerRecord& player = Game.CurrentPlayer;
  const int day = Game.PlayDay;
  SetDayAnswered(player, day, static_cast<int16_t>(DayAnswered(player, day) + 1));
  if (outcome == Outcome::Right) {
    --Game.RemainingInTopic;
    Game.TopicProgress[q] = static_cast<uint8_t>(q);
    ShowNotice(56, 22, "Correct", 2000);
    SetMonthRight(player, static_cast<int16_t>(MonthRight(player) + 1));
    SetDayRight(player, day, static_cast<int16_t>(DayRight(player, day) + 1));
  } else {
    if (QuestionKind(CurrentTopic(), q) == kKindFillIn)
      ShowNotice(57, 23, "Wrong", 1000);
    else
      ShowNotice(57, 22, "Wrong", 2000);
    SetMonthWrong(player, static_cast<int16_t>(MonthWrong(player) + 1));
    SetDayWrong(player, day, static_cast<int16_t>(DayWrong(player, day) + 1));
  }
  ShowScores();
}

// The play panel as the day's end leaves it: the topic's name, no question.
void RedrawDayEndPanel() {
  RedrawPlayPanel();
  ClearLineFrom(46, 11);
  ClearQuestionPanel();
}

[[noreturn]] void GameOver() {
  WriteAt(54, 22, std::string(17, ' '));
  OfferScoreCard(14, [] {
    RedrawDayEndPanel();
    WriteAt(54, 22, std::string(17, ' '));
  });
  LeaveGame();
}

// The day's questions are done: a make-up day when one can be played,
// otherwise the game is over. Returns only when a make-up day was chosen.
void DayEnd() {
  const PlayerRecord& player = Game.CurrentPlayer;
  DoorLogEvent("day " + std::to_string(Game.PlayDay) + " of " + GameDate.MonthName + " finished: " +
               std::to_string(DayRight(player, Game.PlayDay)) + " right, " +
               std::to_string(DayWrong(player, Game.PlayDay)) + " wrong; month score " +
               std::to_string(MonthRight(player)) + " right");
  if (MakeUpDaysUsedToday(Game.CurrentPlayer) < GameSettings.MakeUpDaysPerDay &&
      MakeUpDayAvailable()) {
    SaveProgress();
    if (ShowCalendar()) {
      StartChosenMakeUpDay();
      ChooseNextTopic();
      return;
    }
    EraseCalendarPanel();
    DrawTopicPanel();
    GameOver();
  }
  SaveProgress();
  ClearLineFrom(46, 11);
  ClearQuestionPanel();
  GameOver();
}

bool DayComplete() {
  return DayAnswered(Game.CurrentPlayer, Game.PlayDay) >= GameSettings.QuestionsPerDay;
}

}  // namespace

void ReseedFromClock(uint32_t count) {
  const DoorTime now = DoorGetTime();
  Game.DrawSeed = count * static_cast<uint32_t>(now.hour + now.hundredths);
}

uint32_t Random(uint32_t n) {
  Game.DrawSeed = Game.DrawSeed * 134775813u + 1u;
  return n == 0 ? 0 : (Game.DrawSeed >> 16) % n;
}

void PlayQuestions() {
  Game.LastMinutesShown = DoorMinutesLeft();
  WriteTopicHeading();
  // A day already at or past its questions (the setting was lowered during
  // the month) ends at once rather than returning without effect forever.
  if (DayComplete()) {
    DayEnd();
    return;
  }
  while (!DayComplete()) {
    ClearQuestionPanel();
    while (Game.RemainingInTopic <= 0 || AskableQuestions().empty()) ExhaustedTopic();
    const int q = DrawQuestion();
    ShowQuestion(q);
    const Outcome outcome = QuestionKind(CurrentTopic(), q) == kKindFillIn
                                ? WaitForTypedAnswer(q)
                                : WaitForAnswerKey(q);
    if (outcome == Outcome::NewTopic) {
      ChangeTopic();
      return;
    }
    CountAnswer(q, outcome);
  }
  DayEnd();
}

// Only the question's own line draws the play screen again after a chat.
std::string ReadAnswerLine(int maxLength, int column, int row, int question) {
  if (maxLength != kAnswerMax) return ReadTypedLine(maxLength, column, row, nullptr);
  return ReadTypedLine(maxLength, column, row, [question] { RedrawPlayScreen(question); });
}
