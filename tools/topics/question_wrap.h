#pragma once
// A question's text laid into the four lines of 30 characters a question has.
#include <string>
#include <string_view>

// Loads the hyphenation dictionary now rather than at its first use (it takes
// some milliseconds), so that another thread can do it beforehand.
void LoadHyphenation();

// Word-wrapped into lines of at most 30 characters; false when a word is
// longer than a line or more than four lines are needed.
bool WrapQuestionText(std::string_view text, std::string (&lines)[4]);

// The same with long words hyphenated where the line would otherwise end
// early: at the points of the system's English hyphenation dictionary, or
// behind a hyphen the word holds. The text is code page 437. False when it
// still does not fit.
bool HyphenateQuestionText(std::string_view text, std::string (&lines)[4]);
