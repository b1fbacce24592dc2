#pragma once
// The topic maker's operations on "QUIZALMA.TOP". Each opens the file, does
// its work and closes it again; any input/output error ends the program with
// the fatal I/O error report.
#include "common/topic_record.h"

constexpr const char* kTempTopicFileName = "TEMP.TOP";
// The most entries a topic list holds.
constexpr int kTopicListMax = 40;
// Creation stops while the file holds this many topics or more.
constexpr int kCreateTopicLimit = 39;

// The file is missing only when no file of that name is there.
bool TopicFileExists();
void TopicFileCreateEmpty();
int TopicFileCount();
void TopicFileRead(int record, Topic& topic);
// Each replaces the whole file (a new file committed to disk and renamed
// over it), so a game node reading the file meanwhile, or a crash, finds the
// old file or the new one.
void TopicFileRewrite(int record, const Topic& topic);
void TopicFileAppend(const Topic& topic);
// Copies every record but one into "TEMP.TOP" (through the buffer given),
// commits it to disk and renames it over "QUIZALMA.TOP" in one step, so the
// topic file is never missing: a reader finds the old or the new file. A
// failure before the rename leaves "QUIZALMA.TOP" as it was.
void TopicFileDelete(int record, Topic& buffer);
