#pragma once
// The topic maker's help: "QUIZEDIT.HLP" in eight pages of sixteen lines,
// coloured by line position.
constexpr const char* kTopicMakerHelpFileName = "QUIZEDIT.HLP";

// Colour of file line n (from 1): the heading blocks light red, yellow, light
// red; every other line white.
int HelpLineColour(int line);
// Does nothing when the help file is missing.
void ShowTopicMakerHelp();
