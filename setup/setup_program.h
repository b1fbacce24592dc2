#pragma once
// QUIZCONF: the setup form, asked until the sysop confirms it, then written
// to QUIZALMA.CFG. Returns the exit code.
int QuizConfMain();
