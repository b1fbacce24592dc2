#pragma once
// Main menu choice 1: a new topic, its name, its number of questions and each
// question in turn, appended to the topic file as one record.
void CreateTopic();
