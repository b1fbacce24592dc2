#pragma once
// The protocols a host line may speak that the DOS program never knew,
// between the wire and the bytes the UART model and the FOSSIL service see:
// telnet (pc/telnet_codec.h) and the caller's character set (code page 437
// as it is, or UTF-8, pc/utf8_codec.h). Chosen when a line opens:
//   QUIZALMA_TELNET   on | off    default: on for a TCP socket given as fd:N,
//                                 off for every other line (also for
//                                 tcp:HOST:PORT, where the board that
//                                 listens has decoded telnet already)
//   QUIZALMA_CHARSET  cp437 | utf8 | auto   default cp437; auto asks the
//                     caller's terminal (below) and keeps cp437 when it does
//                     not answer in time.
// The auto test: a carriage return, the two UTF-8 bytes of "é" and a cursor
// position request. A UTF-8 terminal reports column 2, any other column 3;
// the report is taken out of the input and the test character blanked again.
#include <cstdint>
#include <string>

#include "pc/telnet_codec.h"
#include "pc/utf8_codec.h"

enum class LineCharset : uint8_t { Cp437, Utf8, Asking };

struct LineCodec {
  bool telnet = false;
  TelnetCodec telnetState;
  LineCharset charset = LineCharset::Cp437;
  Utf8Decoder utf8;
  std::string report;  // a cursor position report not yet complete
};

// How long the auto test waits for the terminal's report.
constexpr int kCharsetAnswerMs = 500;

// The choice for a line from the environment; `tcpSocket` tells whether the
// line is a TCP socket. A value not understood keeps the default, and the
// notice (else empty) says so.
void LineCodecChoose(LineCodec& codec, bool tcpSocket, std::string& notice);
// Whether anything is done between wire and program.
bool LineCodecActive(const LineCodec& codec);
// What goes out before anything else: the telnet offers, the auto test.
void LineCodecStart(LineCodec& codec, std::string& send);
// Received bytes to program input; bytes owed to the other end (telnet
// answers, the blanking after the auto test) go to `reply`.
void LineCodecDecode(LineCodec& codec, const uint8_t* bytes, int count, std::string& data,
                     std::string& reply);
// Input bytes the codec holds back (the start of what may be the report):
// decoding gives at most this many bytes more than it is given.
int LineCodecHeld(const LineCodec& codec);
// Program output to wire bytes (code page 437 while the auto test waits).
void LineCodecEncode(const LineCodec& codec, const uint8_t* bytes, int count, std::string& wire);
// The terminal gave no answer in time: code page 437.
void LineCodecGiveUpAsking(LineCodec& codec, std::string& reply);
