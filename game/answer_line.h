#pragma once
// The line editor for typed answers at column,row: up to maxLength
// characters, Backspace, Enter ends it. Polls without pause (giving up a time
// slice now and then) so that the times on the statistics panel follow the
// clock. When the sysop's chat ended during the line, redrawAfterChat (if
// given) draws the screen again and the line is written anew without the
// chat's code 3; without it the chat is left for the caller to notice.
#include <functional>
#include <string>

std::string ReadTypedLine(int maxLength, int column, int row,
                          const std::function<void()>& redrawAfterChat);
// The answer field blanked in black on light grey, the cursor at its start.
void BlankAnswerField(int maxLength, int column, int row);
