#pragma once
// Saving the caller's progress with the day's champion, and the champions screen.

void SaveProgress();
void ShowDailyChampions();
