#pragma once
// The month's standings as one self-contained HTML5 page: UTF-8, no script,
// nothing outside the page itself.
#include <ctime>
#include <string>

#include "tools/scores/month_scores.h"

// made is the moment the page is made, shown in local time.
std::string ScoresPage(const MonthScores& scores, std::time_t made);
