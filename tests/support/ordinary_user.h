#pragma once
// Runs work in a child process as an ordinary user, so that file modes hold
// as they do for a door run by the board: when the tests run as root the
// child drops to nobody (65534), which root's own files then keep out. The
// current directory is opened to everybody first. Returns the exit code the
// work gave, or 100 + the program's exit code when it ended the program.
//
//   chmod("QUIZALMA.DAT", 0);
//   EXPECT_EQ(RunAsOrdinaryUser([] { PrepareDataFiles(); return 0; }), 105);
#include <functional>

int RunAsOrdinaryUser(const std::function<int()>& work);
