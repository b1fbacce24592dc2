#pragma once
// The instructions viewer for QUIZALMA.HLP.

constexpr const char* kHelpFileName = "QUIZALMA.HLP";

void ShowHelp();
