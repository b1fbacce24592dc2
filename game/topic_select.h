#pragma once
// The caller's choice of topic in the right-hand panel.

void SelectTopic();
