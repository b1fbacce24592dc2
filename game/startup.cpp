/*
 * Takes a visit from the command line to the menu. The configuration file is checked before the
 * door is started, so both refusals write to the local screen and the door log, pause, and return
 * 0. After that the door starts, the shared game state is filled step by step, the data files are
 * made ready and the menu takes over.
 */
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

// Upper-casing reads the name back from the field, so it works on what the PString<21> holds and
// not on the joined string.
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
    LocalSetColors(Colour::Yellow, Colour::Black);
    LocalWriteLn("ERROR: No Configuration File Specified On Command Line !! ");
    LocalSetColors(Colour::LightRed, Colour::Black);
    LocalWriteLn("Example: Quizalma Quizalma.cfg");
    DoorLogFailure("ERROR: No Configuration File Specified On Command Line",
                   "usage: quizalma QUIZALMA.CFG [switches]; quizalma --help lists them");
    DoorDelay(kErrorPauseMs);
    LocalSetColors(Colour::LightGrey, Colour::Black);
    return 0;
  }
  if (!RecordFileExists(controlFile)) {
    LocalClearScreen();
    LocalSetColors(Colour::Yellow, Colour::Black);
    LocalWrite("ERROR: Configuration File, ");
    LocalSetColors(Colour::LightRed, Colour::Black);
    LocalWrite(controlFile);
    LocalSetColors(Colour::Yellow, Colour::Black);
    LocalWrite(" Does Not Exist !! ");
    LocalFlushLog();
    DoorLogFailure("ERROR: Configuration File, " + controlFile + " Does Not Exist",
                   "looked for " + DoorWhereLooked(controlFile));
    LocalSetColors(Colour::LightGrey, Colour::Black);
    DoorDelay(kErrorPauseMs);
    return 0;
  }

  DoorStart(controlFile);
  // BuildTopicList and LoadTopic read records through this pointer without testing it, so it has
  // to be set before the menu can reach them.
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
