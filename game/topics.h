#pragma once
// The game's side of the topic file: check, list, load.
#include <cstdint>
#include <string>

#include "common/topic_record.h"

enum class TopicFileStatus { Ready, Missing, Empty };


TopicFileStatus CheckTopicFile();
// The missing/empty screens, a key, the exit screen and the end of the program.
[[noreturn]] void TopicFileError(TopicFileStatus status);
void BuildTopicList();
bool LoadTopic(int index);
// The questions of a topic in use: its count byte read signed, within 0-120.
int QuestionsInUse(const Topic& topic);
