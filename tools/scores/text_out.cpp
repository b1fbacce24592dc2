#include "tools/scores/text_out.h"

namespace {

// Large enough that the writes cost nothing beside the making of the page,
// small enough to stay in the processor's cache.
constexpr size_t kPartBytes = 128 * 1024;

void WriteOut(TextOut& out) {
  out.stream->write(out.text.data(), std::streamsize(out.text.size()));
  out.text.clear();
}

}  // namespace

void TextOutPart(TextOut& out) {
  if (out.stream && out.text.size() >= kPartBytes) WriteOut(out);
}

void TextOutEnd(TextOut& out) {
  if (!out.stream) return;
  WriteOut(out);
  out.stream->flush();
}
