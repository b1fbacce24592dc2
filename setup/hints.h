#pragma once
// The hint panel below the form.

// Redraws the hint panel empty and writes hint 1 to 18 on it.
void ShowHint(int number);
