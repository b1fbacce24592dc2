// Who may play today: a new player gets a record, a known one starts the
// day, and one whose day is done plays a make-up day or leaves.
#include "game/admission.h"

#include "door/console.h"
#include "game/calendar.h"
#include "game/data_files.h"
#include "game/leaving.h"
#include "game/records.h"
#include "game/screens.h"
#include "game/state.h"

namespace {

void DrawAlreadyPlayedScreen() {
  ShowMessageScreen("You Have Already Played Today, And", "There Are No Extra Days Remaining.",
                    "");
  // Unlike the other message screens, this third line starts two columns on.
  WriteColoredAt(26, 12, Colour::Yellow, Colour::Black, "     Try Again Tomorrow.");
}

void ShowAlreadyPlayedScreen() {
  DrawAlreadyPlayedScreen();
  ReadScreenKey(DrawAlreadyPlayedScreen);
}

}  // namespace

void AdmitPlayer() {
  PlayerRecord& player = Game.CurrentPlayer;
  const int today = GameDate.Today;
  Game.NewPlayer = false;
  int index = 0;
  if (!FindPlayer(Game.PlayerName, player, index)) {
    InitNewPlayerRecord(player, Game.PlayerName, today);
    Game.NewPlayer = true;
    Game.PlayerIndex = index;
  } else {
    Game.PlayerIndex = index;
    if (DayStarted(player, today) == 0) {
      SetDayStarted(player, today, 1);
      SetDaysPlayed(player, static_cast<int16_t>(DaysPlayed(player) + 1));
      SetMakeUpDaysUsedToday(player, 0);
    } else if (DayFinished(player, today)) {
      if (MakeUpDayAvailable() && MakeUpDaysUsedToday(player) < GameSettings.MakeUpDaysPerDay) {
        DrawStatsScreen();
        ShowStats();
        Game.MakeUpChosen = ShowCalendar();
        if (!Game.MakeUpChosen) LeaveGame();
      } else {
        ShowAlreadyPlayedScreen();
        LeaveGame();
      }
    }
  }
  SetLastDayPlayed(player, static_cast<int16_t>(today));
}
