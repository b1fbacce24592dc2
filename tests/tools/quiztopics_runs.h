#pragma once
// What the quiztopics tests share: a run of the tool in-process with what it
// printed, and the open trivia API's two field encodings for building sets.
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tools/topics/quiztopics.h"

struct ToolRun {
  int code = 0;
  std::string out, err;
};

inline ToolRun RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ToolRun r;
  r.code = QuizTopicsMain(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// encode=base64: the field's bytes in base64 with its padding.
inline std::string Base64(const std::string& text) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < text.size(); i += 3) {
    uint32_t bits = uint32_t(uint8_t(text[i])) << 16;
    if (i + 1 < text.size()) bits |= uint32_t(uint8_t(text[i + 1])) << 8;
    if (i + 2 < text.size()) bits |= uint8_t(text[i + 2]);
    for (size_t j = 0; j < 4; ++j)
      out += i + j <= text.size() ? kAlphabet[(bits >> (18 - 6 * j)) & 63] : '=';
  }
  return out;
}

// encode=url3986: every byte but the unreserved ASCII ones as %XX.
inline std::string Url3986(const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto b = uint8_t(c);
    const bool keep = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    char escape[4];
    std::snprintf(escape, sizeof escape, "%%%02X", unsigned(b));
    out += keep ? std::string(1, c) : std::string(escape);
  }
  return out;
}
