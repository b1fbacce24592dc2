/*
 * Turns lines of ANSI text into HTML spans and gives the style rules for their classes. One
 * Attribute holds the current colours: each colour escape changes it, and the text up to the next
 * one is written under the class names made from it. The attribute is carried from line to line,
 * so a colour set on one line still holds on the next.
 */
#include "tools/scores/ansi_art.h"

#include <cstdio>

#include "tools/scores/score_text.h"

namespace {

// The VGA text palette, indexed by PC colour number.
constexpr const char* kPalette[16] = {"#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa",
                                      "#aa5500", "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff",
                                      "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};
// ANSI colour n (30 + n, 40 + n) as a PC colour number.
constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Attribute {
  int foreground = 7, background = 0;
  bool bold = false;
};

// Applies the codes between "ESC[" and "m" from left to right. With "1;33", code 1 sets bold and
// 33 gives kAnsiToPc[3] = 6, so the class becomes f14. An empty parameter counts as 0, so "ESC[m"
// resets everything; codes not listed here change nothing.
void ApplySgr(Attribute& attr, std::string_view params) {
  size_t at = 0;
  do {
    const size_t end = params.find(';', at);
    const std::string_view word = params.substr(at, end == std::string_view::npos ? end : end - at);
    int code = 0;
    for (char c : word)
      if (c >= '0' && c <= '9') code = code * 10 + (c - '0');
    if (code == 0) {
      attr = Attribute{};
    } else if (code == 1) {
      attr.bold = true;
    } else if (code >= 30 && code <= 37) {
      attr.foreground = kAnsiToPc[code - 30];
    } else if (code >= 40 && code <= 47) {
      attr.background = kAnsiToPc[code - 40];
    }
    at = end == std::string_view::npos ? end : end + 1;
  } while (at != std::string_view::npos);
}

std::string ClassOf(const Attribute& attr) {
  // Bold adds 8 to the foreground only, so backgrounds stay within 0 to 7, the range
  // AnsiPaletteCss writes rules for.
  return "f" + std::to_string(attr.foreground + (attr.bold ? 8 : 0)) + " b" +
         std::to_string(attr.background);
}

}  // namespace

std::string AnsiLinesHtml(const std::vector<std::string>& lines) {
  std::string html;
  Attribute attr;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (n > 0) html += '\n';
    const std::string& line = lines[n];
    std::string run;
    auto flush = [&] {
      if (run.empty()) return;
      html += "<span class=\"" + ClassOf(attr) + "\">" + HtmlEscape(Cp437Utf8(run)) + "</span>";
      run.clear();
    };
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '\x1b' || i + 1 >= line.size() || line[i + 1] != '[') {
        run += line[i];
        continue;
      }
      size_t end = i + 2;
      while (end < line.size() && !(line[end] >= '@' && line[end] <= '~')) ++end;
      // An escape with no final byte drops the rest of its line.
      if (end >= line.size()) break;
      if (line[end] == 'm') {
        // The run collected so far belongs to the old colours, so it must be written before attr
        // changes.
        flush();
        ApplySgr(attr, std::string_view(line).substr(i + 2, end - i - 2));
      }
      i = end;
    }
    flush();
  }
  return html;
}

std::string AnsiPaletteCss() {
  std::string css;
  for (int c = 0; c < 16; ++c) {
    char rule[64];
    std::snprintf(rule, sizeof rule, ".f%d{color:%s}", c, kPalette[c]);
    css += rule;
    if (c < 8) {
      std::snprintf(rule, sizeof rule, ".b%d{background:%s}", c, kPalette[c]);
      css += rule;
    }
  }
  return css;
}
