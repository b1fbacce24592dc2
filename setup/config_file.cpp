/*
 * Turns the answers held in SetupForm into configuration lines and writes them out, so the form
 * has to be filled first. Five of the leading lines carry no keyword and are told apart by
 * position alone. The later ones start with a keyword, and several are left out when their answer
 * does not call for them.
 */
#include "setup/config_file.h"

#include <string_view>

#include "common/text.h"
#include "files/text_file.h"
#include "setup/form_values.h"

namespace {

// The port whose standard base address the answer begins with (03F8, 02F8,
// 03E8, 02E8, judged by the first three characters); 0 for none.
int StandardPortOf(const std::string& answer) {
  if (answer.size() < 3) return 0;
  const std::string start = UpperCase(std::string_view(answer).substr(0, 3));
  constexpr std::string_view kBases[4] = {"03F", "02F", "03E", "02E"};
  for (int port = 1; port <= 4; ++port)
    if (start == kBases[port - 1]) return port;
  return 0;
}

}  // namespace

std::vector<std::string> ConfigurationLines() {
  // An empty answer still takes up its line here; dropping it would shift the lines after it.
  std::vector<std::string> lines = {
      FormValue(Entry::QuestionsPerDay),
      FormValue(Entry::MakeUpDays),
      FormValue(Entry::AnsiBulletin),
      FormValue(Entry::AsciiBulletin),
      "SYSOPFIRST " + FormValue(Entry::SysopFirstName),
      "SYSOPLAST " + FormValue(Entry::SysopLastName),
      FormValue(Entry::BbsName),
  };
  if (IsYesKey(FormValue(Entry::LocalMono))) lines.push_back("MONO");
  lines.push_back("BBSTYPE " + FormValue(Entry::BbsType));
  if (FormValue(Entry::ComPort) != "0") lines.push_back("COMPORT " + FormValue(Entry::ComPort));
  const std::string& fossil = FormValue(Entry::Fossil);
  if (IsYesKey(fossil)) lines.push_back("FOSSIL");
  if (fossil == "X" || fossil == "x") lines.push_back("XFOSSIL");
  lines.push_back("LOCKBAUD " + FormValue(Entry::LockedBaud));
  const std::string& serialPort = FormValue(Entry::SerialPort);
  // The answer is copied whole, IRQ included: "03e8 5" matches "03E" and gives "PORT3 03e8 5". An
  // empty answer or another base address gives no line.
  if (const int port = StandardPortOf(serialPort))
    lines.push_back("PORT" + std::to_string(port) + " " + serialPort);
  const std::string& maxTime = FormValue(Entry::MaxTime);
  if (!maxTime.empty() && maxTime != "0") lines.push_back("MAXTIME " + maxTime);
  if (StatusLineWanted()) {
    lines.push_back("STATUS ON");
    lines.push_back("STATFORE " + FormValue(Entry::StatusForeground));
    lines.push_back("STATBACK " + FormValue(Entry::StatusBackground));
  }
  return lines;
}

void WriteConfiguration() { WriteTextFileCrLf(kConfigFileName, ConfigurationLines()); }
