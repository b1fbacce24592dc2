/*
 * Shares the places of a topic file among question categories, splits each category's questions
 * evenly over its topics, and gives the topics names. PlanTopics has to run first, because it sets
 * the topic count that TopicNames reads from each category and that TopicSizes takes as an
 * argument. Names count as equal when their first kShownNameMax characters agree, letter case
 * aside, and each name chosen is kept clear of the earlier ones under that rule. Results follow
 * the order of the categories given, not the order by size used for planning.
 */
#include "tools/topics/topic_plan.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "common/topic_record.h"

using TopicLayout::MaxQuestions;

namespace {

// Only A to Z are folded; bytes from 0x80 on stay as they are.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// Alphabetical, letter case aside, then byte order for a fixed result.
bool NameBefore(const std::string& a, const std::string& b) {
  const std::string la = Lower(a), lb = Lower(b);
  return la != lb ? la < lb : a < b;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// True for a word that should not end a shortened name: a joining word, or one without a letter,
// digit or byte from 0x80 on, such as "-".
bool Hanging(const std::string& word) {
  static const std::set<std::string> kWords = {"&",  "and", "of", "the",  "a",  "an", "or",
                                               "in", "for", "to", "with", "on", "at"};
  if (kWords.count(Lower(word))) return true;
  return std::none_of(word.begin(), word.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           uint8_t(c) >= 0x80;
  });
}

// Two names that differ only behind kShownNameMax characters get the same key and so count as a
// clash.
std::string Key(const std::string& name) { return Lower(name.substr(0, kShownNameMax)); }

// The part behind the first ": ", or the whole name.
std::string ShortName(const std::string& name) {
  // "Science: Computers" gives "Computers". With nothing but blanks behind the colon the whole
  // name is kept, so the result is not empty unless the name is.
  const size_t colon = name.find(": ");
  if (colon == std::string::npos) return name;
  const std::string rest = Trimmed(name.substr(colon + 2));
  return rest.empty() ? name : rest;
}

std::vector<std::string> PartNames(const std::string& base, int topics, const std::string& mark) {
  std::vector<std::string> names;
  if (topics == 1) {
    names.push_back(CutAtWord(base, kShownNameMax - mark.size()) + mark);
    return names;
  }
  // The highest number is the widest, so its length is set aside for all parts and they share one
  // cut: 12 topics reserve three characters for " 12". With the mark " #2", "History" in two
  // topics becomes "History #2 1" and "History #2 2".
  const std::string last = " " + std::to_string(topics);
  const std::string cut = CutAtWord(base, kShownNameMax - mark.size() - last.size()) + mark;
  for (int part = 1; part <= topics; ++part) names.push_back(cut + " " + std::to_string(part));
  return names;
}

bool Free(const std::vector<std::string>& names, const std::set<std::string>& used) {
  // Catches names that clash with each other, not just with those in use.
  std::set<std::string> own;
  for (const std::string& name : names)
    if (used.count(Key(name)) || !own.insert(Key(name)).second) return false;
  return true;
}

}  // namespace

// Say A has questions for two and a half topics, B for half a topic. With room 3 both get one,
// then A a second; with room 5 A gets a third and one place stays unused.
void PlanTopics(std::vector<CategoryPlan>& categories, int room) {
  std::vector<size_t> order(categories.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (categories[a].questions != categories[b].questions)
      return categories[a].questions > categories[b].questions;
    return NameBefore(categories[a].name, categories[b].name);
  });
  for (CategoryPlan& category : categories) category.topics = 0;
  // Every category gets one topic before any gets a second. When room is short, the largest come
  // first and the smallest go without.
  for (size_t i : order)
    if (room > 0 && categories[i].questions > 0) {
      categories[i].topics = 1;
      --room;
    }
  for (; room > 0; --room) {
    CategoryPlan* best = nullptr;
    int bestLeft = 0;
    for (size_t i : order) {
      CategoryPlan& c = categories[i];
      const int left = c.questions - MaxQuestions * c.topics;
      // An equal remainder above zero means best is already set, so reading its name is valid
      // here.
      if (left > bestLeft || (left == bestLeft && left > 0 && NameBefore(c.name, best->name))) {
        best = &c;
        bestLeft = left;
      }
    }
    if (!best) break;
    ++best->topics;
  }
}

std::vector<int> TopicSizes(int questions, int topics) {
  std::vector<int> sizes;
  if (topics <= 0) return sizes;
  // Questions beyond what the topics can hold are not placed. Ten questions in three topics, if
  // they fit, give 4, 3 and 3.
  const int placed = std::min(questions, MaxQuestions * topics);
  for (int part = 0; part < topics; ++part)
    sizes.push_back(placed / topics + (part < placed % topics ? 1 : 0));
  return sizes;
}

std::string CutAtWord(const std::string& text, size_t width) {
  std::string cut = Trimmed(text);
  if (cut.size() <= width) return cut;
  // The search starts at width itself, so a word that ends exactly there is kept. "Science and
  // Nature" at width 12 is cut to "Science and", and the loop below then drops "and".
  const size_t space = cut.rfind(' ', width);
  // A first word wider than the limit has no blank to cut at and is cut inside.
  if (space == std::string::npos || space == 0) {
    cut.resize(width);
    return Trimmed(cut);
  }
  cut = Trimmed(cut.substr(0, space));
  for (;;) {
    const size_t last = cut.rfind(' ');
    if (last == std::string::npos || !Hanging(cut.substr(last + 1))) break;
    cut = Trimmed(cut.substr(0, last));
  }
  while (cut.size() > 1 && Hanging(std::string(1, cut.back()))) cut.pop_back();
  return Trimmed(cut);
}

std::vector<std::vector<std::string>> TopicNames(const std::vector<CategoryPlan>& categories,
                                                 const std::vector<std::string>& taken) {
  std::set<std::string> used;
  for (const std::string& name : taken) used.insert(Key(name));
  // A short name is used only when no other category has it as its short or
  // its whole name.
  std::set<std::string> seen, repeated;
  for (const CategoryPlan& c : categories) {
    if (c.topics == 0) continue;
    // A set, so that a name without a short form, whose two entries are equal, does not count as
    // its own repetition.
    std::set<std::string> own = {Lower(c.name), Lower(ShortName(c.name))};
    for (const std::string& form : own)
      if (!seen.insert(form).second) repeated.insert(form);
  }
  std::vector<std::vector<std::string>> names;
  for (const CategoryPlan& c : categories) {
    names.emplace_back();
    if (c.topics == 0) continue;
    std::string base = c.name;
    const std::string shortName = ShortName(c.name);
    // "Science: Math" and "School: Math" share a short name, so both start from their whole names.
    if (shortName != c.name && !repeated.count(Lower(shortName))) base = shortName;
    if (Trimmed(base).empty()) base = "Trivia";
    std::vector<std::string> chosen = PartNames(base, c.topics, "");
    // The whole name is tried before any mark is added, as it tells players more than a number.
    if (!Free(chosen, used) && base != c.name && !Trimmed(c.name).empty())
      chosen = PartNames(c.name, c.topics, "");
    for (int mark = 2; !Free(chosen, used); ++mark)
      chosen = PartNames(base, c.topics, " #" + std::to_string(mark));
    // Entered only once the names are settled, so that later categories avoid them.
    for (const std::string& name : chosen) used.insert(Key(name));
    names.back() = chosen;
  }
  return names;
}
