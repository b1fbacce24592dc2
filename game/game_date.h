#pragma once
// Today's date as the game counts it (GameDate, and the day played).
void ReadGameDate();
