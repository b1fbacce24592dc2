#pragma once
// What the sysop typed into the setup form.
#include <string>

#include "setup/form_screen.h"

// Every entry as text exactly as typed; a one-key entry holds its one key.
struct SetupFormValues {
  std::string entry[kEntryCount];
};
extern SetupFormValues SetupForm;

inline std::string& FormValue(int number) { return SetupForm.entry[number - 1]; }
// Every entry empty, as each pass through the form starts.
void SetupFormClear();
bool IsYesKey(const std::string& value);
// Entries 16 and 17 are asked only when entry 15 is yes.
bool StatusLineWanted();
