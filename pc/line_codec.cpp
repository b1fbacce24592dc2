/*
 * Converts between the bytes on a caller's line and the program's code page 437 text, through
 * optional telnet and charset layers. LineCodecChoose picks the layers from the environment, then
 * LineCodecStart adds the opening bytes to send. Decoding removes telnet first, then picks out the
 * charset report, then converts UTF-8; encoding runs the other way, with telnet last. While the
 * charset is Asking, the start of a possible report is held in the codec across calls.
 */
#include "pc/line_codec.h"

#include <cstdlib>
#include <string_view>

namespace {

// C3 A9 is one character in UTF-8 but two in code page 437, so from column 1 the cursor moves to
// column 2 or 3 before ESC [ 6 n asks where it is.
constexpr std::string_view kCharsetQuestion = "\r\xC3\xA9\x1b[6n";
// Blanks both cells the question may have filled.
constexpr std::string_view kCharsetQuestionWiped = "\r  \r";
constexpr size_t kReportMax = 16;

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  std::string text = value ? value : "";
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A cursor position report: ESC [ row ; column R. Returns the column, 0 while
// incomplete, -1 when the bytes are something else.
int ReportColumn(std::string_view text) {
  if (text.size() >= 1 && text[0] != '\x1b') return -1;
  if (text.size() >= 2 && text[1] != '[') return -1;
  int column = 0;
  bool semicolon = false;
  for (size_t i = 2; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (semicolon) column = column * 10 + (c - '0');
    } else if (c == ';' && !semicolon) {
      semicolon = true;
    } else if (c == 'R' && semicolon && i + 1 == text.size()) {
      return column;
    } else {
      return -1;
    }
  }
  // Up to fifteen bytes may still grow into a report; at sixteen without a closing R the text is
  // given up.
  return text.size() < kReportMax ? 0 : -1;
}

void Decided(LineCodec& codec, LineCharset charset, std::string& reply) {
  codec.charset = charset;
  codec.report.clear();
  reply += kCharsetQuestionWiped;
}

// While the auto test waits, its report is picked out of the input; anything
// else the caller sends passes.
void TakeReport(LineCodec& codec, const std::string& in, std::string& out, std::string& reply) {
  for (char c : in) {
    // Once a report has settled the charset, the rest of the same input passes straight through.
    if (codec.charset != LineCharset::Asking) {
      out += c;
      continue;
    }
    if (codec.report.empty() && c != '\x1b') {
      out += c;
      continue;
    }
    codec.report += c;
    const int column = ReportColumn(codec.report);
    if (column > 0) {
      Decided(codec, column == 2 ? LineCharset::Utf8 : LineCharset::Cp437, reply);
    } else if (column < 0) {
      // Not a report after all; an ESC that ended it may begin the real one.
      const bool restart = codec.report.size() > 1 && c == '\x1b';
      // ESC [ A, an arrow key, fails at the A and all three bytes pass on; in ESC ESC [ 1 ; 2 R
      // the first ESC passes and the second begins the report.
      out += codec.report.substr(0, codec.report.size() - (restart ? 1 : 0));
      codec.report = restart ? "\x1b" : "";
    }
  }
}

}  // namespace

void LineCodecChoose(LineCodec& codec, bool tcpSocket, std::string& notice) {
  codec = LineCodec{};
  const std::string telnet = Setting("QUIZALMA_TELNET");
  // The default by kind of connection, which also stands when the setting is an unknown word.
  codec.telnet = tcpSocket;
  if (telnet == "on") {
    codec.telnet = true;
  } else if (telnet == "off") {
    codec.telnet = false;
  } else if (!telnet.empty()) {
    notice = "QUIZALMA_TELNET=" + telnet + " is not on or off; ";
    notice += codec.telnet ? "telnet used." : "no telnet.";
  }
  const std::string charset = Setting("QUIZALMA_CHARSET");
  if (charset == "utf8" || charset == "utf-8") {
    codec.charset = LineCharset::Utf8;
  } else if (charset == "auto") {
    codec.charset = LineCharset::Asking;
  } else if (!charset.empty() && charset != "cp437") {
    if (!notice.empty()) notice += ' ';
    notice += "QUIZALMA_CHARSET=" + charset + " is not cp437, utf8 or auto; cp437 used.";
  }
}

bool LineCodecActive(const LineCodec& codec) {
  return codec.telnet || codec.charset != LineCharset::Cp437;
}

void LineCodecStart(LineCodec& codec, std::string& send) {
  if (codec.telnet) TelnetStart(codec.telnetState, send);
  if (codec.charset == LineCharset::Asking) send += kCharsetQuestion;
}

void LineCodecDecode(LineCodec& codec, const uint8_t* bytes, int count, std::string& data,
                     std::string& reply) {
  std::string plain;
  if (codec.telnet) {
    TelnetDecode(codec.telnetState, bytes, count, plain, reply);
  } else {
    plain.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
  }
  std::string typed;
  if (codec.charset == LineCharset::Asking) {
    std::string rest;
    TakeReport(codec, plain, rest, reply);
    typed.swap(rest);
  } else {
    typed.swap(plain);
  }
  // Tested afresh because TakeReport may have just switched to UTF-8; the typed bytes of this same
  // input are then decoded too.
  if (codec.charset == LineCharset::Utf8) {
    Utf8DecodeToCp437(codec.utf8, reinterpret_cast<const uint8_t*>(typed.data()),
                      static_cast<int>(typed.size()), data);
  } else {
    data += typed;
  }
}

int LineCodecHeld(const LineCodec& codec) { return static_cast<int>(codec.report.size()); }

void LineCodecEncode(const LineCodec& codec, const uint8_t* bytes, int count, std::string& wire) {
  std::string text;
  // While the charset is still Asking, output leaves as plain code page 437 bytes.
  if (codec.charset == LineCharset::Utf8) {
    for (int i = 0; i < count; ++i) Utf8EncodeCp437(bytes[i], text);
  } else {
    text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
  }
  if (codec.telnet) {
    TelnetEncode(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()),
                 wire);
  } else {
    wire += text;
  }
}

void LineCodecGiveUpAsking(LineCodec& codec, std::string& reply) {
  // Does nothing once the charset is settled, so a late call cannot undo the answer.
  if (codec.charset != LineCharset::Asking) return;
  Decided(codec, LineCharset::Cp437, reply);
}
