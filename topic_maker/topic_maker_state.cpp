/*
 * Defines the state shared for the run and its reset, where -1 selects no record.
 */
#include "topic_maker/topic_maker_state.h"

TopicMakerState TopicMaker;

void TopicMakerReset() {
  TopicClear(TopicMaker.topic);
  TopicMaker.topicCount = 0;
  TopicMaker.selected = -1;
}
