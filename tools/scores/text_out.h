#pragma once
// A page written out in parts as it is made: to a stream whenever a part is
// full, so that the page of a large ranking never sits whole in memory, or
// kept whole, for a file that is replaced at once.
#include <ostream>
#include <string>

struct TextOut {
  std::string text;                // what is not written out yet
  std::ostream* stream = nullptr;  // none: the page is kept whole in text
};

// Writes out what text holds once it has reached a part's size.
void TextOutPart(TextOut& out);
// Writes out the rest and flushes the stream.
void TextOutEnd(TextOut& out);
