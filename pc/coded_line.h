#pragma once
// A wire that speaks what the DOS program never knew (telnet, UTF-8; see
// pc/line_codec.h) in front of the wire that carries the bytes: what the
// program sends is encoded on the way out, what arrives is decoded before the
// UART model or the FOSSIL service sees it, and answers owed to the other end
// go out at once.
#include <cstdint>
#include <memory>
#include <string>

#include "pc/line_codec.h"
#include "pc/line_wire.h"

class CodedLine : public LineWire {
 public:
  CodedLine(std::unique_ptr<LineWire> wire, const LineCodec& codec);
  // Sends the opening bytes (telnet offers, the character-set test); on a
  // host wire, waits for the terminal's answer to the test.
  void Start(bool hostWire);
  // The caller's character set is UTF-8 (chosen, or found by the auto test).
  bool SpeaksUtf8() const { return codec_.charset == LineCharset::Utf8; }

  bool Carrier() const override { return wire_->Carrier(); }
  bool Cts() const override { return wire_->Cts(); }
  void Poll() override;
  void PollNow() override;
  bool HasInput() const override;
  int Read(uint8_t* buffer, int size) override;
  void Write(const uint8_t* bytes, int count) override;
  uint8_t TakeLineErrors() override { return wire_->TakeLineErrors(); }
  void Flush() override { wire_->Flush(); }
  void SetSpeed(uint32_t bitsPerSecond) override { wire_->SetSpeed(bitsPerSecond); }
  void SetFormat(int dataBits, char parity, int stopBits) override {
    wire_->SetFormat(dataBits, parity, stopBits);
  }
  void SetModemControl(bool dtr, bool rts) override { wire_->SetModemControl(dtr, rts); }
  void RestoreHost() override { wire_->RestoreHost(); }
  void Close() override { wire_->Close(); }

 private:
  static constexpr size_t kInputMax = 4096;
  // Takes what the wire holds through the decoder.
  void Pull() const;
  void Reply(const std::string& reply) const;

  std::unique_ptr<LineWire> wire_;
  mutable LineCodec codec_;
  mutable std::string input_;  // decoded, not yet read
};
