#pragma once
// The month's standings as one self-contained HTML5 page: UTF-8, no script,
// nothing outside the page itself.
#include <ctime>

#include "tools/scores/month_scores.h"
#include "tools/scores/text_out.h"

// made is the moment the page is made, shown in local time.
void WriteScoresPage(const MonthScores& scores, std::time_t made, TextOut& out);
