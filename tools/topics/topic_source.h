#pragma once
// Readable topic sources: one topic per UTF-8 text file (docs/topic-sources.md).
//
//   # a comment (a line starting with "#")
//   TOPIC World Geography
//
//   MC C                      multiple choice, correct choice A-D
//   What is the capital       one to four lines of question text
//   of Australia?
//   A Sydney                  then choices A to D
//   B Melbourne
//   C Canberra
//   D Perth
//
//   TF T                      true or false: T or F
//   FILL PARIS                fill in the blank: the answer
//
// Questions are separated by empty lines. Values are trimmed; a value written
// in double quotes ("  text ", "") is taken exactly as it stands between them.
#include <string>
#include <string_view>
#include <vector>

#include "common/topic_record.h"

struct SourceOptions {
  bool transliterate = false;  // characters without a code page 437 form
};

// Reads one source into the topic (every unused byte zero). Each problem is
// appended as "FILE:LINE: message"; false when there was any.
bool ReadTopicSource(std::string_view fileName, std::string_view text,
                     const SourceOptions& options, Topic& topic,
                     std::vector<std::string>& problems);

// The source of a topic that keeps the topic file's rules (see
// CheckTopicRecord), in UTF-8: reading it back gives the same meaningful bytes.
std::string WriteTopicSource(const Topic& topic);

// A file name for the topic's source: "07-world-geography.txt" for number 7.
std::string TopicSourceFileName(const Topic& topic, int number);
