#pragma once
// The instructions viewer for QUIZALMA.HLP.

bool HelpFileAvailable();
void ShowHelp();
