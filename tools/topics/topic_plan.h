#pragma once
// How the categories of a trivia set become the topics of one topic file:
// how many topics each gets, how many questions each topic holds, and the
// names, which the topic lists show in 20 characters.
#include <string>
#include <vector>

struct CategoryPlan {
  std::string name;   // the category's name, code page 437
  int questions = 0;  // questions kept for it, in the order they came
  int topics = 0;     // topics it gets (PlanTopics)
};

// The longest name the lists show in full.
constexpr size_t kShownNameMax = 20;

// Gives each category its topics, room at most in all, so that the most
// questions are placed: every category one topic while there is room, the
// largest first; then each topic left to the category with the most
// questions not yet placed. Ties go by name in alphabetical order.
void PlanTopics(std::vector<CategoryPlan>& categories, int room);

// The questions of a category in its topics: the fewest topics of at most 120
// questions, sizes differing by at most one (370 in 4: 93 93 92 92); when
// the topics cannot hold them all, each holds 120.
std::vector<int> TopicSizes(int questions, int topics);

// The text cut to at most width characters at a word boundary, without a
// word such as "&" or "of" left hanging at its end; a first word longer than
// width is cut where it must be.
std::string CutAtWord(const std::string& text, size_t width);

// One name per topic of each category (categories with no topics get none),
// at most 20 characters: the part behind "Prefix: " when no other category
// has it, cut at a word; "Name 1", "Name 2" ... for a split category. No two
// names of the file, the taken ones included, have the same first 20
// characters (letter case aside): a name that would is told apart with
// "#2", "#3" ...
std::vector<std::vector<std::string>> TopicNames(const std::vector<CategoryPlan>& categories,
                                                 const std::vector<std::string>& taken);
