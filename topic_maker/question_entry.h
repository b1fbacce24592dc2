#pragma once
// Entering one question into the Topic buffer: its kind, four lines and the
// answer of its kind, under the header "Question X Of Y".
#include "topic_maker/input_fields.h"

// Enters question index q (0-119), showing number shown of total. A stop
// answered yes returns stop set (with the save answer) and leaves question q
// out of the buffer; otherwise the question is stored.
StopAnswer QuestionEntry(int q, int shown, int total);
