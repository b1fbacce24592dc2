#include "tools/scores/scores_json.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/number_text.h"
#include "tools/scores/score_text.h"
#include "tools/scores/value_texts.h"

namespace {

using nlohmann::ordered_json;

// nlohmann's own serializer, writing straight into the page: every key and
// value is escaped and formatted by the library as dump() does it, while the
// page's structure around them (one member a line, an array one element a
// line) is written here, so that no json value is built for the whole page
// or for each of a large ranking's players.
struct JsonOut {
  explicit JsonOut(TextOut& o)
      : out(o), serializer(nlohmann::detail::output_adapter<char>(o.text), ' ') {}
  void Value(const ordered_json& value) { serializer.dump(value, false, false, 0); }
  // A string through the one string value kept for it, which keeps its room.
  void Text(std::string_view text) {
    stringValue.get_ref<std::string&>().assign(text);
    Value(stringValue);
  }
  // Code page 437 text, as UTF-8 straight into that string value.
  void Cp437Text(std::string_view cp437) {
    std::string& value = stringValue.get_ref<std::string&>();
    value.clear();
    AppendCp437Utf8(value, cp437);
    Value(stringValue);
  }
  // The text of the value make gives for a figure, remembered in texts for
  // that figure.
  template <typename Make>
  void Remembered(ValueTexts& texts, double figure, Make make) {
    out.text += ValueText(texts, figure, [&](double f) {
      made.clear();
      madeSerializer.dump(make(f), false, false, 0);
      return made;
    });
  }
  TextOut& out;
  nlohmann::detail::serializer<ordered_json> serializer;
  ordered_json stringValue = "";
  std::string made;  // a remembered text as it is made
  nlohmann::detail::serializer<ordered_json> madeSerializer{nlohmann::detail::output_adapter<char>(made), ' '};
};

// The keys of an array element's object, each as the text that opens its
// member (the line's indent and "{"name":" for the first, ","name":" for the
// others), made once for every object of one kind.
std::vector<std::string> MemberOpenings(std::initializer_list<const char*> keys) {
  std::vector<std::string> openings;
  for (const char* key : keys)
    openings.push_back((openings.empty() ? "    {" : ",") + ordered_json(key).dump() + ":");
  return openings;
}

void Member(JsonOut& json, const char* key) {
  json.out.text += "  ";
  json.out.text += ordered_json(key).dump();
  json.out.text += ": ";
}

void MemberEnd(JsonOut& json, bool last = false) { json.out.text += last ? "\n" : ",\n"; }

// An array one element a line, each written by element and then written out
// when the page's part is full.
template <typename Item, typename Element>
void Lines(JsonOut& json, const std::vector<Item>& items, Element element) {
  std::string& text = json.out.text;
  if (items.empty()) {
    text += "[]";
    return;
  }
  text += "[\n";
  for (size_t i = 0; i < items.size(); ++i) {
    element(items[i], i);
    text += i + 1 < items.size() ? "},\n" : "}\n";
    TextOutPart(json.out);
  }
  text += "  ]";
}

}  // namespace

void WriteScoresJson(const MonthScores& scores, std::time_t made, TextOut& out) {
  JsonOut json(out);
  std::string& text = out.text;
  text += "{\n";
  Member(json, "format");
  json.Text("quizscores 1");
  MemberEnd(json);
  Member(json, "board");
  json.Text(Cp437Utf8(scores.bbsName));
  MemberEnd(json);
  Member(json, "month");
  json.Text(scores.monthName);
  MemberEnd(json);
  Member(json, "monthNumber");
  json.Value(scores.month);
  MemberEnd(json);
  Member(json, "year");
  json.Value(scores.year);
  MemberEnd(json);
  Member(json, "made");
  json.Text(LocalTimestamp(made));
  MemberEnd(json);

  Member(json, "players");
  const std::vector<std::string> player = MemberOpenings(
      {"rank", "name", "lastDayPlayed", "daysPlayed", "right", "wrong", "average", "averageText", "score"});
  ValueTexts averages, averageTexts, rankingScores;
  Lines(json, scores.ranking, [&](const StandingsEntry& entry, size_t i) {
    const ScoredPlayer& p = RankedPlayer(scores, i);
    text += player[0];
    json.Value(int(i) + 1);
    text += player[1];
    json.Cp437Text(p.name);
    text += player[2];
    json.Value(p.lastDayPlayed);
    text += player[3];
    json.Value(p.daysPlayed);
    text += player[4];
    json.Value(p.right);
    text += player[5];
    json.Value(p.wrong);
    text += player[6];
    json.Remembered(averages, p.average, [](double average) { return ordered_json(average); });
    text += player[7];
    json.Remembered(averageTexts, p.average, [](double average) { return ordered_json(PercentText(average)); });
    text += player[8];
    json.Remembered(rankingScores, RankingScore(entry), [](double score) { return ordered_json(score); });
  });
  MemberEnd(json);

  Member(json, "dailyChampions");
  const std::vector<std::string> champion = MemberOpenings({"day", "name", "percent", "scoreText"});
  Lines(json, scores.champions, [&](const DayChampion& c, size_t) {
    text += champion[0];
    json.Value(c.day);
    text += champion[1];
    json.Text(Cp437Utf8(c.name));
    text += champion[2];
    json.Value(c.percent);
    text += champion[3];
    json.Text(Cp437Utf8(c.scoreText));
  });
  MemberEnd(json);

  Member(json, "lastMonth");
  json.Value(ordered_json{{"name", Cp437Utf8(scores.lastMonthName)},
                          {"percent", scores.lastMonthPercent},
                          {"scoreText", Cp437Utf8(scores.lastMonthScoreText)}});
  MemberEnd(json);
  Member(json, "record");
  json.Value(ordered_json{{"name", Cp437Utf8(scores.recordName)},
                          {"percent", scores.recordPercent},
                          {"scoreText", Cp437Utf8(scores.recordScoreText)},
                          {"net", scores.recordNet}});
  MemberEnd(json, true);
  text += "}\n";
}
