/*
 * Runs one scores command on a door directory: the arguments are parsed into Options, the process
 * moves into the directory, the door's settings are loaded and Run carries the command out. The
 * order matters, because the data files and the configuration are opened by names relative to the
 * current directory, and the settings must be in place before any command reads the files. The
 * result is the exit code: 0 for success, 1 when the directory, its configuration or the named
 * player is not found, 2 for wrong usage.
 */
#include "tools/scores/quizscores.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "common/program_options.h"
#include "files/record_file.h"
#include "common/text.h"
#include "game/bulletins.h"
#include "game/data_files.h"
#include "tools/scores/month_scores.h"
#include "tools/scores/player_removal.h"
#include "tools/scores/score_text.h"
#include "tools/scores/scores_json.h"
#include "tools/scores/scores_page.h"
#include "tools/scores/text_out.h"
#include "tools/scores/value_texts.h"

namespace fs = std::filesystem;

namespace {

// A bare name, so it is looked up in the directory QuizScoresMain has changed to.
constexpr const char* kConfigName = "QUIZALMA.CFG";

constexpr const char* kUsage =
    "usage: quizscores bulletins [DIR]\n"
    "       quizscores html [DIR] [-o FILE]\n"
    "       quizscores json [DIR] [-o FILE]\n"
    "       quizscores players [DIR]\n"
    "       quizscores remove NAME [DIR]\n"
    "       quizscores --version\n"
    "       quizscores COMMAND --help\n";

// What Parse needs to know of a command: takesName makes the first plain word a player's name, and
// takesOutput lets -o through.
struct Command {
  const char* name;
  bool takesName, takesOutput;
  const char* help;
};

// A new command needs an entry here and its own branch in Run, where whatever is not matched
// earlier and is not "html" is written as JSON.
const Command kCommands[] = {
    {"bulletins", false, false,
     "usage: quizscores bulletins [DIR]\n"
     "Rewrites the ANSI and plain-text score bulletins of the door directory DIR\n"
     "(default: the current directory) from its current data files, byte for byte\n"
     "as the game writes them, at the paths lines 3 and 4 of its QUIZALMA.CFG give\n"
     "(a path of NONE or blank is left alone). Runs under the data files' lock, so\n"
     "nodes may be playing meanwhile; meant for the board's timed event or cron.\n"},
    {"html", false, true,
     "usage: quizscores html [DIR] [-o FILE]\n"
     "Writes the month's standings of the door directory DIR (default: the current\n"
     "directory) as one self-contained HTML5 page: the whole ranking, the daily\n"
     "champions, last month's winner and the record, the board's name and the time\n"
     "the page was made. To standard output, or with -o replacing FILE whole.\n"},
    {"json", false, true,
     "usage: quizscores json [DIR] [-o FILE]\n"
     "Writes the same facts as the html page as JSON (the layout is in\n"
     "docs/scores.md), to standard output or with -o replacing FILE whole.\n"},
    {"players", false, false,
     "usage: quizscores players [DIR]\n"
     "Lists the month's players of the door directory DIR (default: the current\n"
     "directory) in the order of the player file, one line each, the fields\n"
     "separated by tabs: name, days played, right, wrong, monthly average.\n"},
    {"remove", true, false,
     "usage: quizscores remove NAME [DIR]\n"
     "Removes the player NAME (any letter case) from the month's player file of the\n"
     "door directory DIR (default: the current directory), under the data files'\n"
     "lock and through a whole new file, without asking. An unknown name is\n"
     "refused with the closest names of the file (exit code 1).\n"},
};

// The command points into kCommands and is set once Parse has succeeded. An empty output means
// standard output.
struct Options {
  const Command* command = nullptr;
  std::string name, directory = ".", output;
  bool help = false;
};

int Usage(std::ostream& err, const std::string& why) {
  err << "quizscores: " << why << "\n" << kUsage;
  return 2;
}

// Needs at least one argument, since args[0] is read at once; QuizScoresMain sees to that. On
// false, error holds the reason that Usage prints.
bool Parse(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (const Command& c : kCommands)
    if (args[0] == c.name) options.command = &c;
  if (!options.command) {
    error = "unknown command " + args[0];
    return false;
  }
  std::vector<std::string> words;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "-o" && options.command->takesOutput) {
      // The file name is the next argument whatever it looks like, and ++i below keeps it from
      // being read again as a word.
      if (i + 1 == args.size()) {
        error = "-o needs the file to write";
        return false;
      }
      options.output = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      // Also reached by -o for a command that writes no page. A lone "-" is not an option and
      // counts as a word.
      error = "unknown option " + a;
      return false;
    } else {
      words.push_back(a);
    }
  }
  // Help is answered before the words are checked, so "remove --help" works without a name.
  if (options.help) return true;
  size_t next = 0;
  if (options.command->takesName) {
    if (words.empty()) {
      error = "remove needs the player's name";
      return false;
    }
    options.name = words[next++];
  }
  // The directory is whatever word follows the name, if there is one: "remove ANN /door" gives the
  // name ANN and the directory /door, while "json /door" has no name to take and uses its first
  // word.
  if (next < words.size()) options.directory = words[next++];
  if (next < words.size()) {
    error = "too many arguments";
    return false;
  }
  return true;
}

// Writes the page to standard output as it is made, or replaces the file
// whole with it.
void Emit(const Options& options, const MonthScores& scores,
          void (*page)(const MonthScores&, std::time_t, TextOut&), std::ostream& out) {
  TextOut text;
  if (options.output.empty()) {
    text.stream = &out;
  } else {
    // Room for the whole page at once, well over a row's bytes a player: a
    // page that grew by copying would be held twice over, while room never
    // written to takes no memory.
    constexpr size_t kRoomPerPlayer = 320, kRoomForTheRest = 64 * 1024;
    // For 1000 players this is 1000 x 320 + 65536 = 385536 bytes.
    text.text.reserve(scores.ranking.size() * kRoomPerPlayer + kRoomForTheRest);
  }
  page(scores, std::time(nullptr), text);
  // The file is replaced only after page has returned, so the old one stays in place while the new
  // page is being made.
  if (text.stream)
    TextOutEnd(text);
  else
    ReplaceFile(options.output, reinterpret_cast<const uint8_t*>(text.text.data()), text.text.size());
}

int Run(const Options& options, std::ostream& out, std::ostream& err) {
  const std::string command = options.command->name;
  // One hold of the lock for the whole command: what is read and written
  // belongs to one moment of the files.
  DataFilesLock lock;
  // RemovePlayer and ReadMonthScores take the lock again while it is held here, so DataFilesLock
  // has to allow nesting within one process.
  if (command == "bulletins") {
    WriteBulletins();
    return 0;
  }
  if (command == "remove") {
    // The name is shown in upper case below because that is the form RemovePlayer compares. The
    // closest names are filled only when nothing was removed, and on an empty player file the
    // message ends without them.
    const PlayerRemoval removal = RemovePlayer(options.name);
    if (removal.removed > 0) {
      out << "removed " << Cp437Utf8(UpperCase(options.name)) << "\n";
      return 0;
    }
    err << "quizscores: no player " << Cp437Utf8(UpperCase(options.name)) << " this month";
    for (size_t i = 0; i < removal.closest.size(); ++i)
      err << (i == 0 ? "; closest: " : ", ") << Cp437Utf8(removal.closest[i]);
    err << "\n";
    return 1;
  }
  const MonthScores scores = ReadMonthScores();
  if (command == "players") {
    std::string text;
    ValueTexts averages;
    // Walks players, not ranking, which keeps the listing in the order of the player file.
    for (const ScoredPlayer& p : scores.players)
      text += Cp437Utf8(p.name) + "\t" + std::to_string(p.daysPlayed) + "\t" + std::to_string(p.right) + "\t" +
              std::to_string(p.wrong) + "\t" + AverageText(averages, p.average) + "\n";
    out << text;
    return 0;
  }
  // Both writers have the same signature, so Emit handles the output alike for either page.
  Emit(options, scores, command == "html" ? WriteScoresPage : WriteScoresJson, out);
  return 0;
}

}  // namespace

// Version and general help are answered before anything touches a directory, so they work
// anywhere.
int QuizScoresMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "a command is needed");
  if (args[0] == "--version") {
    out << ProgramVersionLine("quizscores") << "\n";
    return 0;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    out << kUsage;
    return 0;
  }
  Options options;
  std::string error;
  if (!Parse(args, options, error)) return Usage(err, error);
  // A command's help also comes before the change of directory, so it needs no door directory.
  if (options.help) {
    out << options.command->help;
    return 0;
  }
  std::error_code ec;
  // Made absolute before the change of directory below, so a relative -o path is taken from where
  // the caller started: run in /home/a with "-o out.html /door", the page goes to
  // /home/a/out.html.
  if (!options.output.empty()) options.output = fs::absolute(options.output, ec).string();
  fs::current_path(options.directory, ec);
  if (ec) {
    err << "quizscores: " << options.directory << ": " << ec.message() << "\n";
    return 1;
  }
  if (!ReadDoorSettings(kConfigName)) {
    err << "quizscores: " << options.directory << ": no " << kConfigName << " (not a door directory)\n";
    return 1;
  }
  return Run(options, out, err);
}
