#pragma once
// The normal end of the door chosen by the game: the door exit handler runs,
// then the program ends with the code.

[[noreturn]] void DoorEnd(int exitCode);
