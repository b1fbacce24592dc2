#pragma once
// The screens stored with the topic maker, each a whole ScreenImage built at
// compile time from the parts in screen_parts.h.
#include "common/screen_image.h"

extern const ScreenImage EditFunctionScreen;
extern const ScreenImage MultipleChoiceEditScreen;
extern const ScreenImage TrueFalseEditScreen;
extern const ScreenImage FillInEditScreen;
// A question whose kind byte is none of the three (a record from another
// tool): its four lines and no answer area.
extern const ScreenImage LinesOnlyEditScreen;
extern const ScreenImage AddQuestionsScreen;
extern const ScreenImage EditTopicListScreen;
extern const ScreenImage DeleteTopicListScreen;
extern const ScreenImage HelpFrameScreen;
