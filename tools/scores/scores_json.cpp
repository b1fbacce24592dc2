#include "tools/scores/scores_json.h"

#include <nlohmann/json.hpp>

#include "tools/scores/score_text.h"

std::string ScoresJson(const MonthScores& scores, std::time_t made) {
  using nlohmann::ordered_json;
  ordered_json players = ordered_json::array();
  for (const ScoredPlayer& p : scores.ranking)
    players.push_back({{"rank", p.rank},
                       {"name", Cp437Utf8(p.name)},
                       {"lastDayPlayed", p.lastDayPlayed},
                       {"daysPlayed", p.daysPlayed},
                       {"right", p.right},
                       {"wrong", p.wrong},
                       {"average", p.average},
                       {"averageText", p.averageText},
                       {"score", p.score}});
  ordered_json champions = ordered_json::array();
  for (const DayChampion& c : scores.champions)
    champions.push_back({{"day", c.day},
                         {"name", Cp437Utf8(c.name)},
                         {"percent", c.percent},
                         {"scoreText", Cp437Utf8(c.scoreText)}});
  ordered_json page = {
      {"format", "quizscores 1"},
      {"board", Cp437Utf8(scores.bbsName)},
      {"month", scores.monthName},
      {"monthNumber", scores.month},
      {"year", scores.year},
      {"made", LocalTimestamp(made)},
      {"players", std::move(players)},
      {"dailyChampions", std::move(champions)},
      {"lastMonth",
       {{"name", Cp437Utf8(scores.lastMonthName)},
        {"percent", scores.lastMonthPercent},
        {"scoreText", Cp437Utf8(scores.lastMonthScoreText)}}},
      {"record",
       {{"name", Cp437Utf8(scores.recordName)},
        {"percent", scores.recordPercent},
        {"scoreText", Cp437Utf8(scores.recordScoreText)},
        {"net", scores.recordNet}}},
  };
  return page.dump(1) + "\n";
}
