#pragma once
// Question play.
#include <cstdint>
#include <string>

void PlayQuestions();
void ReseedFromClock(uint32_t count);
uint32_t Random(uint32_t n);
// The line editor for typed answers; question is the index of the question on
// screen (0 when none).
std::string ReadAnswerLine(int maxLength, int column, int row, int question);
