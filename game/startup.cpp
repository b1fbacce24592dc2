#include "game/startup.h"

#include <string>

#include "files/record_file.h"
#include "common/text.h"
#include "door/console.h"
#include "door/door_log.h"
#include "door/local_output.h"
#include "door/session.h"
#include "door/start.h"
#include "game/data_files.h"
#include "game/game_date.h"
#include "game/menu.h"
#include "game/rollover.h"
#include "game/settings.h"
#include "game/state.h"

namespace {

constexpr int kErrorPauseMs = 2000;

// The one topic buffer of the visit.
Topic topicBuffer;

void BuildPlayerName() {
  std::string name = DoorSession.UserFirstName.str() + " " + DoorSession.UserLastName.str();
  Game.PlayerName = name;
  Game.PlayerName = UpperCase(Game.PlayerName.str());
}

}  // namespace

int QuizAlmaMain() {
  std::string controlFile = DoorParamStr(1);
  if (controlFile.empty()) {
    LocalClearScreen();
    LocalSetColors(14, 0);
    LocalWriteLn("ERROR: No Configuration File Specified On Command Line !! ");
    LocalSetColors(12, 0);
    LocalWriteLn("Example: Quizalma Quizalma.cfg");
    DoorLogFailure("ERROR: No Configuration File Specified On Command Line",
                   "usage: quizalma QUIZALMA.CFG [switches]; quizalma --help lists them");
    DoorDelay(kErrorPauseMs);
    LocalSetColors(7, 0);
    return 0;
  }
  if (!RecordFileExists(controlFile)) {
    LocalClearScreen();
    LocalSetColors(14, 0);
    LocalWrite("ERROR: Configuration File, ");
    LocalSetColors(12, 0);
    LocalWrite(controlFile);
    LocalSetColors(14, 0);
    LocalWrite(" Does Not Exist !! ");
    LocalFlushLog();
    DoorLogFailure("ERROR: Configuration File, " + controlFile + " Does Not Exist",
                   "looked for " + DoorWhereLooked(controlFile));
    LocalSetColors(7, 0);
    DoorDelay(kErrorPauseMs);
    return 0;
  }

  DoorStart(controlFile);
  Game.CurrentTopic = &topicBuffer;
  Game.LastMinutesShown = DoorMinutesLeft();
  DoorBreakCheckingOff();
  Game.MakeUpChosen = false;
  ReadGameSettings(controlFile);
  WaitForMaintenanceElsewhere();
  // A month log just created names this month: there is no month to change.
  if (!PrepareDataFiles()) MonthlyCheck();
  BuildPlayerName();
  ReadGameDate();
  GameMenu();
}
