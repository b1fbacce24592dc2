#include "tools/topics/question_wrap.h"

#include <hyphen.h>

#include <cstdlib>
#include <vector>

#include "common/text.h"
#include "common/topic_record.h"
#include "tools/topics/cp437_text.h"

using QuestionLayout::LineMax;

namespace {

// Debian's hyphen-en-us; without it words break only behind their own hyphens.
constexpr const char* kDictionaryPath = "/usr/share/hyphen/hyph_en_US.dic";

HyphenDict* Dictionary() {
  static HyphenDict* dictionary = hnj_hyphen_load(kDictionaryPath);
  return dictionary;
}

bool Letter(char c) {
  const auto b = uint8_t(c);
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
         (b >= 0x80 && b <= 0xA5 && !(b >= 0x9B && b <= 0x9E));  // not ¢£¥₧
}

// Where the word may break: breaks[i] is true when it may end after its
// character i. The dictionary sees the run of letters, in lower case.
std::vector<bool> BreakPoints(std::string_view word) {
  std::vector<bool> breaks(word.size(), false);
  for (size_t i = 0; i + 1 < word.size(); ++i)
    if (word[i] == '-' && Letter(word[i + 1])) breaks[i] = true;
  HyphenDict* dictionary = Dictionary();
  if (!dictionary) return breaks;
  for (size_t start = 0; start < word.size();) {
    if (!Letter(word[start])) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < word.size() && Letter(word[end])) ++end;
    std::string utf8;
    std::vector<size_t> lastByte;  // of each character of the run
    for (size_t i = start; i < end; ++i) {
      char c = word[i];
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
      utf8 += Cp437ToUtf8(std::string_view(&c, 1));
      lastByte.push_back(utf8.size() - 1);
    }
    std::vector<char> hyphens(utf8.size() + 5, '0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    if (hnj_hyphen_hyphenate2(dictionary, utf8.data(), int(utf8.size()), hyphens.data(), nullptr,
                              &rep, &pos, &cut) == 0) {
      for (size_t i = 0; i + 1 < lastByte.size(); ++i)
        if (hyphens[lastByte[i]] & 1) breaks[start + i] = true;
    }
    if (rep) {
      for (size_t i = 0; i < utf8.size(); ++i) std::free(rep[i]);
      std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    start = end;
  }
  return breaks;
}

}  // namespace

void LoadHyphenation() { Dictionary(); }

bool WrapQuestionText(std::string_view text, std::string (&lines)[4]) {
  for (std::string& line : lines) line.clear();
  int line = 0;
  for (size_t start = 0; start < text.size();) {
    const std::string_view word = NextPiece(text, start, ' ');
    if (word.empty()) continue;
    if (word.size() > LineMax) return false;
    if (!lines[line].empty() && lines[line].size() + 1 + word.size() > LineMax) {
      if (++line == 4) return false;
    }
    if (!lines[line].empty()) lines[line].push_back(' ');
    lines[line].append(word);
  }
  return true;
}

bool HyphenateQuestionText(std::string_view text, std::string (&lines)[4]) {
  for (std::string& line : lines) line.clear();
  // Breaks only add hyphens and drop at most the three blanks where lines
  // end: a longer text cannot fit, whatever the dictionary says.
  if (text.size() > 4 * LineMax + 3) return false;
  int line = 0;
  for (size_t start = 0; start < text.size();) {
    const std::string_view whole = NextPiece(text, start, ' ');
    if (whole.empty()) continue;
    std::vector<bool> breaks;
    for (size_t from = 0; from < whole.size();) {
      std::string& current = lines[line];
      const size_t gap = current.empty() ? 0 : 1;
      const size_t room = current.size() + gap < LineMax ? LineMax - current.size() - gap : 0;
      const std::string_view rest = whole.substr(from);
      if (rest.size() <= room) {
        if (gap) current.push_back(' ');
        current.append(rest);
        break;
      }
      if (breaks.empty()) breaks = BreakPoints(whole);
      // The longest piece that fits with its hyphen (a word's own hyphen
      // needs none added).
      size_t piece = 0;
      for (size_t i = from; i + 1 < whole.size(); ++i) {
        if (!breaks[i]) continue;
        const size_t length = i + 1 - from + (whole[i] == '-' ? 0 : 1);
        if (length <= room) piece = i + 1 - from;
      }
      if (piece > 0) {
        if (gap) current.push_back(' ');
        current.append(whole.substr(from, piece));
        if (whole[from + piece - 1] != '-') current.push_back('-');
        from += piece;
      } else if (current.empty()) {
        return false;  // no break makes it fit even a line of its own
      }
      if (++line == 4) return false;
    }
  }
  return true;
}
