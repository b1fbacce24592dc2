/*
 * Removes the topic picked from the list once the sysop answers yes; an empty topic file returns
 * before the list is shown, and a no returns before the delete call.
 */
#include "topic_maker/delete_topic.h"

#include "pc/text_screen.h"
#include "topic_maker/input_fields.h"
#include "topic_maker/screen_output.h"
#include "topic_maker/screen_parts.h"
#include "topic_maker/stored_screens.h"
#include "topic_maker/topic_file.h"
#include "topic_maker/topic_maker_state.h"
#include "topic_maker/topic_picker.h"

void DeleteTopic() {
  TopicMaker.topicCount = TopicFileCount();
  if (TopicMaker.topicCount == 0) return;
  const int k = TopicPicker(DeleteTopicListScreen);
  PutTextAt(35, 22, Colour::Yellow, Colour::Black, "Are You Sure ?");
  if (!ReadYesNoKey()) return;
  TopicFileDelete(k, TopicMaker.topic);
}
