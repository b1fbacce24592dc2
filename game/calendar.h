#pragma once
// The make-up day calendar.
#include "game/records.h"

// A day counts as played out once its answers reach the day's questions
// (also when the number of questions per day was lowered since).
bool DayFinished(const PlayerRecord& player, int day);
bool MakeUpDayAvailable();
// The make-up day offer: true when the caller took a day, which is then
// PlayDay.
bool ShowCalendar();
void ClearSidePanel();
void EraseCalendarPanel();
// After a make-up day was chosen on the calendar: the calendar goes, the
// statistics show the chosen day, and MakeUpChosen is cleared.
void StartChosenMakeUpDay();
