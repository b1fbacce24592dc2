#pragma once
// The configuration file made from the setup form.
#include <string>
#include <vector>

constexpr const char* kConfigFileName = "QUIZALMA.CFG";

// The lines of the file, from SetupForm: the seven leading lines the game
// reads, then the keyword lines of the door, each only when its answer asks for it.
std::vector<std::string> ConfigurationLines();
// Replaces QUIZALMA.CFG in the current directory (a new file, committed, then
// renamed over the old one); an input/output error ends the program.
void WriteConfiguration();
