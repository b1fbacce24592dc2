#pragma once
// A topic file rebuilt in mid-month. The game keeps each player's progress in
// QUIZALMA.DAT by topic record number and question number, so a topic file
// written over the one beside it must keep every topic that holds progress
// at its place with its questions; else players' answers would count for
// questions they never saw.
#include <string>
#include <string_view>
#include <vector>

// The topics (numbers from 1, with their names) of the topic file at path
// that players have progress in and that the new bytes would move or whose
// questions they would change. Only a file named QUIZALMA.TOP (letter case
// aside) with a QUIZALMA.DAT in the same directory is looked at; a topic may
// change its name and gain questions behind its old ones. False with error
// when the old file or the player file cannot be read.
bool FindDisplacedProgress(const std::string& path, std::string_view newBytes,
                           std::vector<std::string>& displaced, std::string& error);
