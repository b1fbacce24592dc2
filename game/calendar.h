#pragma once
// Today's date, the daily entry gate and the make-up day calendar.

void ReadGameDate();
void AdmitPlayer();
bool MakeUpDayAvailable();
void ShowCalendar();
void ClearSidePanel();
void EraseCalendarPanel();
// After a make-up day was chosen on the calendar: the calendar goes, the
// statistics show the chosen day, and MakeUpChosen is cleared.
void StartChosenMakeUpDay();
