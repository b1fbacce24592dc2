/*
 * Builds the standings page by appending HTML to out.text, from the doctype down to the footer.
 * Text from the scores passes through Text or AppendHtmlText, which convert code page 437 and
 * escape it in one step; the markup around it is written as it stands. Only the ranking hands full
 * parts to the stream as it goes. What follows it stays in out.text, so the caller must finish
 * with TextOutEnd when there is a stream.
 */
#include "tools/scores/scores_page.h"

#include <algorithm>
#include <vector>

#include "tools/scores/ansi_art.h"
#include "tools/scores/score_text.h"
#include "tools/scores/value_texts.h"

namespace {

// The title and the rule below it: the bulletin's first two lines.
constexpr size_t kArtLines = 2;

// The lengths taken from 100vw in .art are the body's padding on both sides: 2rem for 1rem a side,
// and 1rem for the .5rem a side of narrow screens. Change padding and font size together, or the
// art no longer matches the width left to it.
constexpr const char* kStyle =
    "body{margin:0;padding:1rem;background:#000;color:#ddd;"
    "font-family:system-ui,-apple-system,'Segoe UI',Roboto,sans-serif;line-height:1.4}"
    "main,header,footer{max-width:60rem;margin:0 auto}"
    "h1{margin:0 0 .5rem;overflow-x:auto}"
    ".art{display:block;white-space:pre;font-family:'DejaVu Sans Mono','Courier New',monospace;"
    "font-weight:normal;font-size:min(18px,calc((100vw - 2rem) / 45));line-height:1.2}"
    ".hidden{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);"
    "white-space:nowrap}"
    ".board{font-size:1.2rem;color:#ffff55;margin:.25rem 0 1rem}"
    "h2{font-size:1.1rem;color:#55ffff;margin:1.5rem 0 .5rem}"
    ".scroll{overflow-x:auto}"
    "table{border-collapse:collapse;width:100%;font-variant-numeric:tabular-nums}"
    "#standings-note{color:#aaa;margin:0 0 .25rem}"
    "th,td{padding:.3rem .5rem;border-bottom:1px solid #333;text-align:right;white-space:nowrap}"
    "th[scope=col]{color:#fff;border-bottom:2px solid #aaa}"
    ".name{text-align:left;color:#ffff55;font-weight:normal}"
    "tbody tr:nth-child(odd){background:#111}"
    "dl{display:grid;grid-template-columns:max-content 1fr;gap:.25rem 1rem}"
    "dt{color:#fff}dd{margin:0}"
    ".who{color:#ff5555}.score{color:#ffff55}"
    "footer{color:#888;font-size:.9rem;margin-top:2rem}"
    "@media (max-width:40rem){body{padding:.5rem}th,td{padding:.2rem .25rem;font-size:.8rem}"
    ".name{white-space:normal;overflow-wrap:anywhere}"
    ".art{font-size:calc((100vw - 1rem) / 45)}}";

std::string Text(const std::string& cp437) {
  std::string html;
  AppendHtmlText(html, cp437);
  return html;
}

// Puts text in unescaped, so callers pass digits or what Text returned.
std::string Cell(const std::string& text) { return "<td>" + text + "</td>"; }

// Takes the TextOut rather than its string, because rows may be written out while the table is
// still being made.
void AppendRanking(TextOut& out, const MonthScores& scores) {
  std::string& html = out.text;
  html += "<section aria-labelledby=\"standings-title\">\n<h2 id=\"standings-title\">Standings</h2>\n"
          "<p id=\"standings-note\">";
  html += Text(scores.monthName) + " " + std::to_string(scores.year) +
          ": every player, ranked by score (questions right less wrong, times the average).</p>\n"
          "<div class=\"scroll\"><table id=\"standings\" aria-labelledby=\"standings-title\" "
          "aria-describedby=\"standings-note\">\n"
          "<thead><tr><th scope=\"col\">Rank</th><th scope=\"col\" class=\"name\">Name</th>"
          "<th scope=\"col\">Days</th><th scope=\"col\">Right</th><th scope=\"col\">Wrong</th>"
          "<th scope=\"col\">Average</th><th scope=\"col\">Score</th></tr></thead>\n<tbody>\n";
  if (scores.ranking.empty())
    html += "<tr><td colspan=\"7\" class=\"name\">Nobody has played this month yet.</td></tr>\n";
  // Appended piece by piece and written out part by part: the ranking is
  // most of a large page.
  ValueTexts averages, scoreTexts;
  for (size_t i = 0; i < scores.ranking.size(); ++i) {
    // The loop's index serves both lookups and, plus one, is the rank shown, so the ranking must
    // already be in order.
    const StandingsEntry& entry = scores.ranking[i];
    const ScoredPlayer& p = RankedPlayer(scores, i);
    html += "<tr><td>";
    html += std::to_string(i + 1);
    html += "</td><th scope=\"row\" class=\"name\">";
    AppendHtmlText(html, p.name);
    html += "</th><td>";
    html += std::to_string(p.daysPlayed);
    html += "</td><td>";
    html += std::to_string(p.right);
    html += "</td><td>";
    html += std::to_string(p.wrong);
    html += "</td><td>";
    // The reference returned points into a cache slot that a later average may overwrite; it is
    // used up here at once.
    AppendHtmlText(html, AverageText(averages, p.average));
    html += "</td><td>";
    // Needs no escaping: TwoDecimals yields no character that HTML gives a meaning.
    html += ValueText(scoreTexts, RankingScore(entry), TwoDecimals);
    html += "</td></tr>\n";
    // May empty html, though the reference to it stays valid. No position in html may be kept from
    // one row to the next.
    TextOutPart(out);
  }
  html += "</tbody>\n</table></div>\n</section>\n";
}

// Written without parts. With no champions the table keeps its heading row and an empty body.
void AppendChampions(std::string& html, const MonthScores& scores) {
  html += "<section aria-labelledby=\"champions-title\">\n<h2 id=\"champions-title\">Daily champions of " +
          Text(scores.monthName) +
          "</h2>\n<div class=\"scroll\"><table id=\"champions\">\n<thead><tr><th scope=\"col\">Day</th>"
          "<th scope=\"col\" class=\"name\">Champion</th><th scope=\"col\">Score</th></tr></thead>\n"
          "<tbody>\n";
  for (const DayChampion& c : scores.champions)
    html += "<tr>" + Cell(std::to_string(c.day)) + "<th scope=\"row\" class=\"name\">" + Text(c.name) +
            "</th>" + Cell(Text(c.scoreText)) + "</tr>\n";
  html += "</tbody>\n</table></div>\n</section>\n";
}

void AppendHighScores(std::string& html, const MonthScores& scores) {
  html += "<section aria-labelledby=\"high-title\">\n<h2 id=\"high-title\">High scores</h2>\n<dl>\n"
          "<dt>Last month's high score</dt><dd id=\"last-month\"><span class=\"who\">" +
          Text(scores.lastMonthName) + "</span> with <span class=\"score\">" +
          Text(scores.lastMonthScoreText) +
          "</span></dd>\n<dt>Record high score</dt><dd id=\"record\"><span class=\"who\">" +
          Text(scores.recordName) + "</span> with <span class=\"score\">" + Text(scores.recordScoreText) +
          "</span></dd>\n</dl>\n</section>\n";
}

}  // namespace

void WriteScoresPage(const MonthScores& scores, std::time_t made, TextOut& out) {
  std::string& html = out.text;
  // Title and board are escaped here once and then used twice each, so they must not go through
  // Text again.
  const std::string title = Text(scores.monthName) + " Score Card";
  const std::string board = Text(scores.bbsName);
  html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  // A board without a name leaves out the colon too: "May Score Card" rather than ": May Score
  // Card".
  html += (board.empty() ? "" : board + ": ") + title + "</title>\n<style>" + kStyle + AnsiPaletteCss() +
          "</style>\n</head>\n<body>\n<header>\n<h1><span class=\"hidden\">" + title +
          "</span><span class=\"art\" aria-hidden=\"true\">";
  // The smaller of the two counts keeps the end iterator in range when the bulletin has fewer than
  // two lines; an empty one gives no art.
  const std::vector<std::string> art(
      scores.ansiBulletin.begin(),
      scores.ansiBulletin.begin() + long(std::min(kArtLines, scores.ansiBulletin.size())));
  html += AnsiLinesHtml(art) + "</span></h1>\n<p class=\"board\" id=\"board\">" + board + "</p>\n</header>\n<main>\n";
  AppendRanking(out, scores);
  AppendHighScores(html, scores);
  AppendChampions(html, scores);
  // The datetime attribute keeps the full "2027-01-02T14:31:05". For the reader, the "T" at index
  // 10 becomes a blank and the first 16 characters are kept: "2027-01-02 14:31".
  html += "</main>\n<footer><p>Made <time datetime=\"" + LocalTimestamp(made) + "\">" +
          LocalTimestamp(made).replace(10, 1, " ").substr(0, 16) + "</time> by quizscores.</p></footer>\n</body>\n</html>\n";
}
