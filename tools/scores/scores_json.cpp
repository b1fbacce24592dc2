#include "tools/scores/scores_json.h"

#include <nlohmann/json.hpp>

#include "tools/scores/score_text.h"

namespace {

using nlohmann::ordered_json;

// The page's members in order, one a line; an array one element a line, so
// that a large ranking is written player by player rather than built whole.
void Member(std::string& out, const char* key, const std::string& value, bool last = false) {
  out += "  ";
  out += ordered_json(key).dump();
  out += ": ";
  out += value;
  out += last ? "\n" : ",\n";
}

// element fills the one object every item reuses, so that its members are
// made once rather than once per item.
template <typename Item, typename Element>
std::string Lines(const std::vector<Item>& items, Element element) {
  if (items.empty()) return "[]";
  std::string out = "[\n";
  ordered_json object;
  for (size_t i = 0; i < items.size(); ++i) {
    element(items[i], object);
    out += "    ";
    out += object.dump();
    out += i + 1 < items.size() ? ",\n" : "\n";
  }
  return out + "  ]";
}

}  // namespace

std::string ScoresJson(const MonthScores& scores, std::time_t made) {
  std::string out = "{\n";
  out.reserve(1024 + scores.ranking.size() * 200);
  Member(out, "format", ordered_json("quizscores 1").dump());
  Member(out, "board", ordered_json(Cp437Utf8(scores.bbsName)).dump());
  Member(out, "month", ordered_json(scores.monthName).dump());
  Member(out, "monthNumber", std::to_string(scores.month));
  Member(out, "year", std::to_string(scores.year));
  Member(out, "made", ordered_json(LocalTimestamp(made)).dump());
  Member(out, "players", Lines(scores.ranking, [](const ScoredPlayer& p, ordered_json& o) {
           o["rank"] = p.rank;
           o["name"] = Cp437Utf8(p.name);
           o["lastDayPlayed"] = p.lastDayPlayed;
           o["daysPlayed"] = p.daysPlayed;
           o["right"] = p.right;
           o["wrong"] = p.wrong;
           o["average"] = p.average;
           o["averageText"] = p.averageText;
           o["score"] = p.score;
         }));
  Member(out, "dailyChampions", Lines(scores.champions, [](const DayChampion& c, ordered_json& o) {
           o["day"] = c.day;
           o["name"] = Cp437Utf8(c.name);
           o["percent"] = c.percent;
           o["scoreText"] = Cp437Utf8(c.scoreText);
         }));
  Member(out, "lastMonth",
         ordered_json{{"name", Cp437Utf8(scores.lastMonthName)},
                      {"percent", scores.lastMonthPercent},
                      {"scoreText", Cp437Utf8(scores.lastMonthScoreText)}}
             .dump());
  Member(out, "record",
         ordered_json{{"name", Cp437Utf8(scores.recordName)},
                      {"percent", scores.recordPercent},
                      {"scoreText", Cp437Utf8(scores.recordScoreText)},
                      {"net", scores.recordNet}}
             .dump(),
         true);
  return out + "}\n";
}
