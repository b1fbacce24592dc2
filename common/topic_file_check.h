#pragma once
// What a topic file must keep so that the game and the topic maker read it as
// meant, checked record by record, and the meaningful bytes of a record.
#include <string>
#include <string_view>
#include <vector>

#include "common/topic_record.h"

constexpr int kMaxTopicsInFile = 40;      // the game's per-topic tables
constexpr int kTopicMakerMaxTopics = 39;  // the topic maker adds only below this

// Problems of one record (topic number from 1), each "where: message" with
// where = prefix + "topic N \"name\"[, question Q]". Checked: the name,
// line, choice and answer lengths, the question count (1 to 120), the kind
// (1-3), the answer letters (A-D, T/F), no lower-case letters in a fill-in
// answer, and no control bytes in the text a caller sees.
void CheckTopicRecord(const Topic& topic, int number, const std::string& prefix,
                      std::vector<std::string>& problems);

// A whole topic file's bytes: the record size, at most 40 topics, every record.
void CheckTopicFile(std::string_view fileName, std::string_view bytes,
                    std::vector<std::string>& problems);

// Zeroes every byte that carries no meaning (behind a string's end, fields
// the question's kind does not use, unused question slots): two records with
// the same meaning are then equal byte for byte.
void ClearMeaninglessBytes(Topic& topic);
