/*
 * Ties the slot cache to PercentText, called only on a miss.
 */
#include "tools/scores/value_texts.h"

#include "game/number_text.h"

const std::string& AverageText(ValueTexts& texts, double average) {
  return ValueText(texts, average, PercentText);
}
