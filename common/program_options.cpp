/*
 * Looks at the first argument alone and reports back whether it was answered, so the caller knows
 * to stop.
 */
#include "common/program_options.h"

#include "pc/host_probe.h"

std::string ProgramVersionLine(std::string_view program) {
  return std::string(program) + " " + QUIZ_VERSION;
}

bool AnswerHelpOrVersion(int argc, const char* const* argv, std::string_view program,
                         std::string_view usage) {
  if (argc < 2) return false;
  const std::string_view option = argv[1];
  if (option == "--version") {
    HostPrintLine(ProgramVersionLine(program));
    return true;
  }
  if (option != "--help") return false;
  std::string_view text = usage;
  // The empty test comes first because back() needs a character; of two trailing newlines one
  // stays.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  HostPrintLine(text);
  return true;
}
