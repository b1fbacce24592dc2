#pragma once
// Choosing one topic from the list screen of editing or deletion.
#include "common/screen_image.h"

// Shows the list screen, lists the file's topics (40 at most, nine a page)
// and returns the record number chosen with Enter. The file holds a topic.
int TopicPicker(const ScreenImage& listScreen);
