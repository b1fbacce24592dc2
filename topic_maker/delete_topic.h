#pragma once
// Main menu choice 4: a topic chosen from the list removed from the file
// after "Are You Sure ?".
void DeleteTopic();
