/*
 * Sits between the program and a LineWire, passing received bytes and the program's output through
 * a LineCodec. Pull decodes what the wire holds into input_, from which Read takes its bytes, and
 * sends the decoder's own answers straight back. Start opens the codec and, on a host wire, waits
 * for the character set to be settled, so it belongs before other traffic.
 */
#include "pc/coded_line.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

CodedLine::CodedLine(std::unique_ptr<LineWire> wire, const LineCodec& codec)
    : wire_(std::move(wire)), codec_(codec) {}

// Replies are already in wire form, so they bypass LineCodecEncode. They are flushed at once,
// unlike the output of Write.
void CodedLine::Reply(const std::string& reply) const {
  if (reply.empty()) return;
  wire_->Write(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int>(reply.size()));
  wire_->Flush();
}

void CodedLine::Pull() const {
  uint8_t raw[256];
  // Decoding gives at most the bytes it is given and those it held back.
  while (input_.size() + LineCodecHeld(codec_) < kInputMax && wire_->HasInput()) {
    // The loop condition keeps this at 1 or more, so the unsigned subtraction cannot wrap. When
    // the buffer is full, further bytes stay on the wire.
    const size_t free = kInputMax - input_.size() - LineCodecHeld(codec_);
    const int got = wire_->Read(raw, static_cast<int>(std::min(sizeof raw, free)));
    if (got <= 0) return;
    std::string reply;
    LineCodecDecode(codec_, raw, got, input_, reply);
    Reply(reply);
  }
}

void CodedLine::Start(bool hostWire) {
  std::string opening;
  LineCodecStart(codec_, opening);
  Reply(opening);
  if (!hostWire || codec_.charset != LineCharset::Asking) return;
  // The auto test waits here, before the program sends anything, for the
  // terminal's report or the end of its time.
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kCharsetAnswerMs);
  // Ends on an answer, a lost carrier or the deadline, whichever is first; LineCodecGiveUpAsking
  // is called in all three cases.
  while (codec_.charset == LineCharset::Asking && wire_->Carrier() && Clock::now() < deadline) {
    wire_->PollNow();
    Pull();
    const timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
  std::string reply;
  LineCodecGiveUpAsking(codec_, reply);
  Reply(reply);
}

void CodedLine::Poll() {
  wire_->Poll();
  Pull();
}

void CodedLine::PollNow() {
  wire_->PollNow();
  Pull();
}

// Judges by decoded bytes, not by what waits on the wire, so it has to pull first.
bool CodedLine::HasInput() const {
  Pull();
  return !input_.empty();
}

// Does not wait for input: it returns 0 when nothing is decoded, and what does not fit in the
// buffer stays for the next call.
int CodedLine::Read(uint8_t* buffer, int size) {
  Pull();
  const int count = std::min(size, static_cast<int>(input_.size()));
  std::memcpy(buffer, input_.data(), static_cast<size_t>(count));
  input_.erase(0, static_cast<size_t>(count));
  return count;
}

void CodedLine::Write(const uint8_t* bytes, int count) {
  std::string wire;
  LineCodecEncode(codec_, bytes, count, wire);
  wire_->Write(reinterpret_cast<const uint8_t*>(wire.data()), static_cast<int>(wire.size()));
}
