#pragma once
// What the topic maker keeps for the whole run: its one Topic buffer, the
// number of topics found in the file and the record number chosen for editing.
#include "common/topic_record.h"

struct TopicMakerState {
  Topic topic;          // the one topic being created, edited or copied
  int topicCount = 0;   // records in the file, refreshed by each operation
  int selected = -1;    // record number kept by editing for the rewrite
};
extern TopicMakerState TopicMaker;

void TopicMakerReset();
