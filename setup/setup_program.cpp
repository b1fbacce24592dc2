/*
 * Runs the setup program: checks for a keyboard, takes the entries in number order, asks for
 * confirmation and then writes the file. The answers pass through SetupForm, which FillForm
 * empties and refills and WriteConfiguration reads, so a refused form starts again from nothing.
 */
#include "setup/setup_program.h"

#include "common/screen_image.h"
#include "pc/keyboard.h"
#include "pc/program.h"
#include "pc/terminal_view.h"
#include "pc/text_screen.h"
#include "setup/config_file.h"
#include "setup/form_entry.h"
#include "setup/form_values.h"
#include "setup/hints.h"

namespace {

// Without a terminal there is no local keyboard, and the form would wait for ever.
constexpr int kNoTerminalExitCode = 1;

std::string AskEntry(int number) {
  const FormEntry& entry = FormEntryAt(number);
  switch (entry.kind) {
    case EntryKind::Text: return TextEntry(entry.column, entry.row, entry.limit);
    case EntryKind::OneKey: return std::string(1, OneKeyEntry(entry.column, entry.row, entry.keys));
    case EntryKind::Number:
      return NumberEntry(entry.column, entry.row, entry.limit, entry.low, entry.high);
  }
  return {};
}

void FillForm() {
  SetupFormClear();
  ShowScreenImage(kFormScreen);
  for (int number = 1; number <= kEntryCount; ++number) {
    const bool statusColour = number == Entry::StatusForeground || number == Entry::StatusBackground;
    // Entry 15 is already answered here because the loop ascends. Skipped colours stay empty from
    // SetupFormClear, and ConfigurationLines then leaves out their lines.
    if (statusColour && !StatusLineWanted()) continue;
    ShowHint(number);
    const FormEntry& entry = FormEntryAt(number);
    // TextEntry does not place the cursor before its first key, so it is done here.
    ScreenGotoXY(entry.column, entry.row);
    FormValue(number) = AskEntry(number);
  }
}

bool FormConfirmed() {
  ShowHint(kConfirmHint);
  const char answer = ReadOneOf("YyNn");
  return answer == 'Y' || answer == 'y';
}

}  // namespace

int QuizConfMain() {
  if (!KeyboardPresent()) {
    HostLogLine("QUIZCONF shows its form on the local screen: run it on a terminal.");
    return kNoTerminalExitCode;
  }
  do {
    FillForm();
  } while (!FormConfirmed());
  // A termination signal that came with the last key still means: write nothing.
  PcCheckSignals();
  WriteConfiguration();
  ScreenTextColor(Colour::LightGrey);
  ScreenTextBackground(Colour::Black);
  ScreenClrScr();
  return 0;
}
