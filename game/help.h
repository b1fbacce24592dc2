#pragma once
// The instructions viewer for QUIZALMA.HLP.

void ShowHelp();
