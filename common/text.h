#pragma once
// Small helpers for code page 437 text as the programs build it.
#include <cstdint>
#include <string>
#include <string_view>

// Only a-z change: the host's locale must not change bytes of code page 437.
std::string UpperCase(std::string_view text);
uint8_t UpperCaseChar(uint8_t ch);
// count copies of ch; empty for a count of 0 or less.
std::string Repeat(char ch, int count);
// The piece of text from start up to the next separator or the end; start
// moves on past that separator.
std::string_view NextPiece(std::string_view text, size_t& start, char separator);
// Text from a file or a drop file as it may reach a caller's terminal or a
// bulletin: each control byte (00h-1Fh, 7Fh) becomes a blank, so the text
// keeps its length and can never act as a terminal control.
std::string BlankControls(std::string_view text);
