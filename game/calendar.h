#pragma once
// Today's date, the daily entry gate and the make-up day calendar.

void ReadGameDate();
void AdmitPlayer();
bool MakeUpDayAvailable();
void ShowCalendar();
void ClearSidePanel();
void EraseCalendarPanel();
