/*
 * Holds the one shared set of form answers, which the setup program fills entry by entry.
 */
#include "setup/form_values.h"

SetupFormValues SetupForm;

void SetupFormClear() {
  for (std::string& value : SetupForm.entry) value.clear();
}

bool IsYesKey(const std::string& value) { return value == "Y" || value == "y"; }

bool StatusLineWanted() { return IsYesKey(FormValue(Entry::StatusLine)); }
