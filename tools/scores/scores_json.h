#pragma once
// The month's standings as JSON, in the layout docs/scores.md gives.
#include <ctime>
#include <string>

#include "tools/scores/month_scores.h"

std::string ScoresJson(const MonthScores& scores, std::time_t made);
