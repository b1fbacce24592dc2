#pragma once
// Main menu choice 3: a topic chosen from the list, then more questions added
// at its end or its questions retyped in place, written back over its record.
void EditTopic();
// Adding questions to the topic in the buffer, record TopicMaker.selected.
void AddQuestions();
// Paging through the buffer's questions and changing them; saved on request.
void EditQuestions();
