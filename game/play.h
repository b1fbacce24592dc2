#pragma once
// Question play.
#include <cstdint>
#include <string>

void PlayQuestions();
void ReseedFromClock(uint32_t count);
uint32_t Random(uint32_t n);
// The line editor for typed answers (ReadTypedLine); question is the index of
// the question on screen (0 when none), drawn again with the play screen
// after a chat when the line is the question's own (20 characters).
std::string ReadAnswerLine(int maxLength, int column, int row, int question);
