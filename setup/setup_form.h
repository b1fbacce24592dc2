#pragma once
// What the sysop typed into the setup form, and the configuration file made
// from it.
#include <string>
#include <vector>

#include "setup/form_screen.h"

// Every entry as text exactly as typed; a one-key entry holds its one key.
struct SetupFormValues {
  std::string entry[kEntryCount];
};
extern SetupFormValues SetupForm;

inline std::string& FormValue(int number) { return SetupForm.entry[number - 1]; }
void SetupFormClear();
// Entries 16 and 17 are asked only when entry 15 is yes.
bool StatusLineWanted();

constexpr const char* kConfigFileName = "QUIZALMA.CFG";

// The lines of the configuration file, in the order the door and the game read them.
std::vector<std::string> ConfigurationLines();
// Replaces QUIZALMA.CFG in the current directory (a new file, committed, then
// renamed over the old one); an input/output error ends the program.
void WriteConfiguration();
