#pragma once
// The month's standings as JSON, in the layout docs/scores.md gives.
#include <ctime>

#include "tools/scores/month_scores.h"
#include "tools/scores/text_out.h"

void WriteScoresJson(const MonthScores& scores, std::time_t made, TextOut& out);
