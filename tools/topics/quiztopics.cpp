/*
 * Reads and writes topic files for one command line: a command is chosen, its options are
 * collected, and the work goes to the function for checking, exporting or importing. Input
 * problems are gathered in one list, so a user sees them together; the exit code says whether the
 * work succeeded. Both imports end in the same write step, which puts the complete new file
 * together in memory, asks whether players' progress would shift, and only then replaces the old
 * file. Checks that need no output come before that write, and their order matters. The commands
 * share no state beyond the options and streams passed to them.
 */
#include "tools/topics/quiztopics.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/player_layout.h"
#include "common/program_options.h"
#include "common/topic_file_check.h"
#include "tools/topics/cp437_text.h"
#include "tools/topics/open_trivia.h"
#include "tools/topics/progress_guard.h"
#include "host_files/tool_files.h"
#include "tools/topics/topic_source.h"

namespace {

// Goes to the output stream when help is asked for and to the error stream behind the reason when
// the command line is wrong. A new option has to be added here as well as in ParseOptions.
constexpr const char* kUsage =
    "usage: quiztopics check FILE-or-DIR... [SET OPTIONS]\n"
    "       quiztopics export QUIZALMA.TOP DIR\n"
    "       quiztopics import DIR-or-FILE... -o QUIZALMA.TOP [--append] [--force]"
    " [--transliterate]\n"
    "       quiztopics import-json FILE.json -o QUIZALMA.TOP [--append] [--force]"
    " [SET OPTIONS]\n"
    "       quiztopics --help | --version\n"
    "set options: [--category NAME]... [--exclude NAME]... [--max-topics N]"
    " [--transliterate] [--verbose]\n";

// Beyond this many problems a broken input only repeats itself.
constexpr size_t kProblemsShown = 200;

using TopicList = std::vector<std::unique_ptr<Topic>>;

// Filled by ParseOptions and only read afterwards. An option that the command does not accept
// keeps its default here, so shared code such as SetOptions can read each field whatever the
// command.
struct Options {
  std::vector<std::string> inputs;
  std::string output;
  bool append = false, force = false, transliterate = false, verbose = false;
  std::vector<std::string> categories, excluded;  // names as given, one each
  // Starts at the limit of the file itself, so that without --max-topics the minimum taken in
  // SetOptions leaves the room as it is.
  int maxTopics = kMaxTopicsInFile;
};

// What a command accepts besides its inputs: the options of a write, those
// that choose from a trivia set, or both.
struct Accepts {
  // With both false, as for export, anything that begins with a dash and has more to it is an
  // unknown option.
  bool import = false, set = false;
};

// "a,b" and "a" given twice both name two categories.
void AddNames(const std::string& list, std::vector<std::string>& names) {
  // "a,,b" gives "a" and "b": a part that is empty or holds only blanks is dropped. Blanks around
  // a name stay in it, so "a, b" gives "a" and " b".
  for (size_t start = 0;;) {
    const size_t comma = list.find(',', start);
    // Without a further comma the length becomes npos minus start, which substr cuts to the end of
    // the list; the test for npos below then ends the loop.
    const std::string name = list.substr(start, comma - start);
    if (name.find_first_not_of(' ') != std::string::npos) names.push_back(name);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

// "1 topic", "5 topics".
std::string Count(size_t n, const char* thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// Returns the exit code of a wrong command line, so that callers can end with it in one statement.
int Usage(std::ostream& err, const std::string& why) {
  err << "quiztopics: " << why << "\n" << kUsage;
  return 2;
}

// False with error at the first argument that does not fit; options may then be partly filled. A
// repeated -o or --max-topics replaces the earlier value, while repeated --category and --exclude
// add up.
bool ParseOptions(const std::vector<std::string>& args, Accepts accepts, Options& options,
                  std::string& error) {
  const bool import = accepts.import, set = accepts.set, either = import || set;
  // Argument 0 is the command itself, which QuizTopicsMain has already looked at.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valued = a == "-o" || a == "--category" || a == "--exclude" || a == "--max-topics";
    // Catches a missing value before any branch below steps to args[++i], which would otherwise
    // read past the end. It holds only for options this command accepts: "export -o" falls through
    // and is called an unknown option instead. The value itself is not looked at, so it may begin
    // with a dash.
    if (valued && (a == "-o" ? import : set) && i + 1 == args.size()) {
      error = a == "-o" ? "-o needs the topic file to write" : a + " needs a value";
      return false;
    }
    if (import && a == "-o") {
      options.output = args[++i];
    } else if (import && a == "--append") {
      options.append = true;
    } else if (import && a == "--force") {
      options.force = true;
    } else if (either && a == "--transliterate") {
      options.transliterate = true;
    } else if (either && a == "--verbose") {
      options.verbose = true;
    } else if (set && a == "--category") {
      AddNames(args[++i], options.categories);
    } else if (set && a == "--exclude") {
      AddNames(args[++i], options.excluded);
    } else if (set && a == "--max-topics") {
      const std::string& n = args[++i];
      // Two digits at most keep std::stoi from throwing on text or on a number too large for int.
      // Everything else becomes 0, which the range test refuses: "07" gives 7, while "100", "-1"
      // and an empty value give 0 and the error.
      const bool digits = !n.empty() && n.size() <= 2 &&
                          n.find_first_not_of("0123456789") == std::string::npos;
      options.maxTopics = digits ? std::stoi(n) : 0;
      if (options.maxTopics < 1 || options.maxTopics > kMaxTopicsInFile) {
        error = "--max-topics takes a number from 1 to " + std::to_string(kMaxTopicsInFile);
        return false;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else {
      // A lone "-" also lands here, as an input name.
      options.inputs.push_back(a);
    }
  }
  return true;
}

void ShowProblems(const std::vector<std::string>& problems, std::ostream& err) {
  // Of 250 problems the first 200 are printed in the order they were found, then a line that
  // counts the other 50.
  for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) err << problems[i] << "\n";
  if (problems.size() > kProblemsShown)
    err << "... and " << problems.size() - kProblemsShown << " more problems\n";
}

// The suffix must be given in lower case, since only the characters of the name are folded.
// "QUIZALMA.TOP" with ".top" compares its last four characters, from index 8 on.
bool EndsWithNoCase(const std::string& name, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (name.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = name[name.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// Directories stand for the topic sources in them.
bool ExpandInputs(const std::vector<std::string>& inputs, std::vector<std::string>& files,
                  std::vector<std::string>& problems) {
  // Each false result has an entry in problems, which Import relies on: it looks at the problems
  // alone to decide whether to write. The other inputs are still expanded after a failure, so that
  // one run reports all of them.
  bool ok = true;
  for (const std::string& input : inputs) {
    // A name that is no directory passes unexamined; if the file is missing, the caller finds out
    // when reading it.
    if (!IsDirectory(input)) {
      files.push_back(input);
      continue;
    }
    std::vector<std::string> sources;
    std::string error;
    if (!ListTopicSources(input, sources, error)) {
      problems.push_back(error);
      ok = false;
    } else if (sources.empty()) {
      problems.push_back(input + ": no topic sources (*.txt) in this directory");
      ok = false;
    }
    files.insert(files.end(), sources.begin(), sources.end());
  }
  return ok;
}

// Also called by Check for a file that failed its rules, so it has to cope with any bytes: the
// division leaves out an incomplete last record, and a question count above MaxQuestions is cut to
// that.
void CountTopics(const std::string& bytes, int& topics, int& questions) {
  topics = int(bytes.size() / TopicLayout::RecordSize);
  questions = 0;
  for (int k = 0; k < topics; ++k) {
    // Without the cast a byte above 127 could come out negative where char is signed.
    int count = uint8_t(bytes[size_t(k) * TopicLayout::RecordSize + TopicLayout::QuestionCount]);
    questions += std::min(count, TopicLayout::MaxQuestions);
  }
}

// A topic file that its reader can take: whole records that keep the rules.
bool ReadTopicFile(const std::string& path, std::string& bytes, std::vector<std::string>& problems) {
  std::string error;
  if (!ReadInputFile(path, bytes, error)) {
    problems.push_back(error);
    return false;
  }
  // The list may already hold problems of other files, so only its growth tells whether this file
  // is good. Check uses the same test.
  size_t before = problems.size();
  CheckTopicFile(path, bytes, problems);
  return problems.size() == before;
}

// The smaller of the two limits counts: with 35 topics held and 39 allowed the room is 4, even
// under --max-topics 10.
OpenTriviaOptions SetOptions(const Options& options, int room, std::vector<std::string> taken) {
  OpenTriviaOptions set;
  set.transliterate = options.transliterate;
  set.categories = options.categories;
  set.excluded = options.excluded;
  set.room = std::min(room, options.maxTopics);
  set.takenNames = std::move(taken);
  return set;
}

// The summary of a set, with --verbose each question skipped.
void ShowSet(const std::string& file, const OpenTriviaResult& result, const Options& options,
             std::ostream& out) {
  if (options.verbose)
    for (const SkippedQuestion& skipped : result.skipped)
      out << "skipped " << SkippedQuestionLine(skipped) << "\n";
  out << file << ": " << OpenTriviaSummary(result) << "\n";
}

// A bad file does not end the run: its problems are noted and the next file is read. Nothing is
// written, and the kind of a file is told from the end of its name, with everything but .top and
// .json read as a topic source.
int Check(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.inputs.empty()) return Usage(err, "check needs the files to check");
  std::vector<std::string> files, problems;
  bool ok = ExpandInputs(options.inputs, files, problems);
  for (const std::string& file : files) {
    std::string bytes, error;
    if (!ReadInputFile(file, bytes, error)) {
      problems.push_back(error);
      ok = false;
      continue;
    }
    // Taken after the file was read, so the comparison at the end of the loop covers just what
    // this file adds.
    const size_t before = problems.size();
    if (EndsWithNoCase(file, ".top")) {
      CheckTopicFile(file, bytes, problems);
      int topics = 0, questions = 0;
      CountTopics(bytes, topics, questions);
      if (problems.size() == before)
        out << file << ": ok, " << Count(size_t(topics), "topic") << ", "
            << Count(size_t(questions), "question") << "\n";
    } else if (EndsWithNoCase(file, ".json")) {
      // What import-json would do with it into a new file.
      OpenTriviaResult result;
      // No taken names and the full limit, as there is no existing file to fit in with; the
      // skipped questions and topic numbers can therefore differ from an import with --append.
      if (!ReadOpenTrivia(bytes, SetOptions(options, options.maxTopics, {}), result, error)) {
        problems.push_back(file + ": " + error);
      } else {
        ShowSet(file, result, options, out);
        out << file << ": " << Count(result.topics.size(), "topic") << " from "
            << result.categories << (result.categories == 1 ? " category\n" : " categories\n");
        if (result.topics.empty())
          problems.push_back(file + ": no question could be kept; import-json would write nothing");
      }
    } else {
      auto topic = std::make_unique<Topic>();
      if (ReadTopicSource(file, bytes, SourceOptions{options.transliterate}, *topic, problems))
        out << file << ": ok, \"" << Cp437ToUtf8(TopicName(*topic)) << "\", "
            << Count(TopicQuestionCount(*topic), "question") << "\n";
    }
    ok = ok && problems.size() == before;
  }
  ShowProblems(problems, err);
  return ok ? 0 : 1;
}

// The topic file is read and checked before the directory is touched, so a file with problems
// leaves no new directory behind.
int Export(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.inputs.size() != 2) return Usage(err, "export needs the topic file and a directory");
  const std::string& file = options.inputs[0];
  const std::string& directory = options.inputs[1];
  std::vector<std::string> problems;
  std::string bytes, error;
  if (!ReadTopicFile(file, bytes, problems)) {
    ShowProblems(problems, err);
    err << "quiztopics: " << file << " was not exported: its problems have no source form\n";
    return 1;
  }
  std::vector<std::string> existing;
  if (PathExists(directory) && !IsDirectory(directory)) {
    err << "quiztopics: " << directory << ": not a directory\n";
    return 1;
  }
  if (!MakeDirectory(directory, error) || !ListTopicSources(directory, existing, error)) {
    err << "quiztopics: " << error << "\n";
    return 1;
  }
  // Old sources left among the new ones would be taken in as further topics when the directory is
  // imported again.
  if (!existing.empty()) {
    err << "quiztopics: " << directory
        << " already holds topic sources; export into a new or empty directory\n";
    return 1;
  }
  const int count = int(bytes.size() / TopicLayout::RecordSize);
  auto topic = std::make_unique<Topic>();
  // One Topic serves for all records, because each copy fills the whole record and leaves nothing
  // of the topic before. File names get the topic number counted from 1.
  for (int k = 0; k < count; ++k) {
    std::memcpy(topic->bytes, bytes.data() + size_t(k) * TopicLayout::RecordSize,
                TopicLayout::RecordSize);
    const std::string path = directory + "/" + TopicSourceFileName(*topic, k + 1);
    if (!ReplaceOutputFile(path, WriteTopicSource(*topic), error)) {
      err << "quiztopics: " << error << "\n";
      return 1;
    }
  }
  out << "exported " << Count(size_t(count), "topic") << " from " << file << " to " << directory
      << "\n";
  return 0;
}

// With --append, the file's topics as they are (missing counts as empty).
bool ReadAppendedFile(const Options& options, std::string& bytes, std::ostream& err) {
  // Without --append the result stays empty even if the output file exists, and the new topics
  // then take its place. That is why callers can compute the number of topics held from the size
  // of bytes in both cases.
  bytes.clear();
  std::vector<std::string> problems;
  if (options.append && PathExists(options.output) &&
      !ReadTopicFile(options.output, bytes, problems)) {
    ShowProblems(problems, err);
    err << "quiztopics: nothing appended: " << options.output << " has problems\n";
    return false;
  }
  return true;
}

// Refuses to write over a topic file whose players' progress the new file
// would shift onto other questions, unless --force.
bool KeepsProgress(const Options& options, const std::string& bytes, std::ostream& err) {
  // Comes before the player file is looked at, so --force also gets past one that cannot be read.
  // Without it, such a failure refuses the write, since nobody can tell what would be displaced.
  if (options.force) return true;
  std::vector<std::string> displaced;
  std::string error;
  if (!FindDisplacedProgress(options.output, bytes, displaced, error)) {
    err << "quiztopics: " << error << "\n";
    return false;
  }
  if (displaced.empty()) return true;
  err << "quiztopics: " << options.output << " not written: " << kPlayerFileName
      << " beside it holds this month's progress in topic";
  for (size_t i = 0; i < displaced.size(); ++i)
    err << (i == 0 ? (displaced.size() > 1 ? "s " : " ") : ", ") << displaced[i];
  err << ", which the new file would move to another place or give other questions; players'"
         " answers are kept by topic and question number and would then count for questions"
         " they never saw\n"
      << "quiztopics: use --append to add the new topics after the existing ones, or --force"
         " to replace the file anyway\n";
  return false;
}

// Writes the new topics, behind the old ones with --append, as one new file.
int WriteTopics(const Options& options, const TopicList& topics, std::ostream& out,
                std::ostream& err) {
  // ImportJson has read the same file before, but only for its room and names; the bytes to be
  // extended are read here for both imports.
  std::string bytes;
  if (!ReadAppendedFile(options, bytes, err)) return 1;
  const int existing = int(bytes.size() / TopicLayout::RecordSize);
  const int total = existing + int(topics.size());
  // The limit for appending is tested first because it is the lower one: 37 topics held and 3 new
  // ones make 40, which a new file may hold but an append may not.
  if (options.append && total > kTopicMakerMaxTopics) {
    err << "quiztopics: " << options.output << " holds " << existing << " topics; adding "
        << topics.size() << " would make " << total
        << ", and topics are added only up to " << kTopicMakerMaxTopics
        << " (as the topic maker does)\n";
    return 1;
  }
  if (total > kMaxTopicsInFile) {
    err << "quiztopics: " << Count(topics.size(), "topic") << ", a topic file holds at most "
        << kMaxTopicsInFile << "\n";
    return 1;
  }
  int questions = 0;
  for (const auto& topic : topics) {
    bytes.append(reinterpret_cast<const char*>(topic->bytes), TopicLayout::RecordSize);
    questions += TopicQuestionCount(*topic);
  }
  // Has to wait until all records are in place, as it compares the finished bytes with the old
  // file, and has to come before the replacement, after which the old questions are gone.
  if (!KeepsProgress(options, bytes, err)) return 1;
  std::string error;
  if (!ReplaceOutputFile(options.output, bytes, error)) {
    err << "quiztopics: " << error << "\n";
    return 1;
  }
  out << "wrote " << options.output << ": " << (options.append ? "added " : "")
      << Count(topics.size(), "topic") << ", " << Count(size_t(questions), "question");
  if (options.append) out << "; it now holds " << Count(size_t(total), "topic");
  out << "\n";
  return 0;
}

// Topics get their numbers from the order of the inputs on the command line, with a directory's
// sources put in at its place.
int Import(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.inputs.empty()) return Usage(err, "import needs the sources to read");
  if (options.output.empty()) return Usage(err, "import needs -o with the topic file to write");
  std::vector<std::string> files, problems;
  bool ok = ExpandInputs(options.inputs, files, problems);
  // Each source makes one topic, so too many can be refused before any is read. With --append the
  // topics already held are counted later, in WriteTopics.
  if (ok && files.size() > size_t(kMaxTopicsInFile)) {
    err << "quiztopics: " << files.size() << " sources, a topic file holds at most "
        << kMaxTopicsInFile << " topics\n";
    return 1;
  }
  TopicList topics;
  // Reading goes on after a bad source so that the problems of all sources are shown at once. If
  // an input could not be expanded, no source is read at all.
  for (size_t i = 0; ok && i < files.size(); ++i) {
    std::string bytes, error;
    if (!ReadInputFile(files[i], bytes, error)) {
      problems.push_back(error);
      continue;
    }
    auto topic = std::make_unique<Topic>();
    if (ReadTopicSource(files[i], bytes, SourceOptions{options.transliterate}, *topic, problems))
      topics.push_back(std::move(topic));
  }
  // One problem anywhere stops the whole import, because leaving out a single source would move
  // every topic behind it to another number.
  if (!problems.empty()) {
    ShowProblems(problems, err);
    err << "quiztopics: nothing written\n";
    return 1;
  }
  return WriteTopics(options, topics, out, err);
}

int ImportJson(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.inputs.size() != 1) return Usage(err, "import-json needs one JSON file");
  if (options.output.empty()) return Usage(err, "import-json needs -o with the topic file to write");
  const std::string& file = options.inputs[0];
  std::string bytes, error;
  if (!ReadInputFile(file, bytes, error)) {
    err << "quiztopics: " << error << "\n";
    return 1;
  }
  // The room left in the file: 40 topics, or up to 39 with --append as the
  // topic maker adds them.
  std::string existing;
  // Read before the JSON is turned into topics, since the room left and the names in use decide
  // how many topics are made and what they are called.
  if (!ReadAppendedFile(options, existing, err)) return 1;
  const int held = int(existing.size() / TopicLayout::RecordSize);
  const int room = options.append ? kTopicMakerMaxTopics - held : kMaxTopicsInFile;
  // Can only happen with --append, when the file already holds as many topics as may be added up
  // to.
  if (room <= 0) {
    err << "quiztopics: " << options.output << " holds " << held
        << " topics, and topics are added only up to " << kTopicMakerMaxTopics
        << " (as the topic maker does); nothing written\n";
    return 1;
  }
  // A record starts with the length of its name, followed by the characters: a length of 5 takes
  // bytes 1 to 5. The length is limited to NameMax so that a larger one cannot reach into the
  // fields behind the name. Without --append the list stays empty.
  std::vector<std::string> taken;
  for (int k = 0; k < held; ++k)
    taken.emplace_back(existing.data() + size_t(k) * TopicLayout::RecordSize + 1,
                       std::min<size_t>(uint8_t(existing[size_t(k) * TopicLayout::RecordSize]),
                                        TopicLayout::NameMax));
  OpenTriviaResult result;
  if (!ReadOpenTrivia(bytes, SetOptions(options, room, std::move(taken)), result, error)) {
    err << "quiztopics: " << file << ": " << error << "\n";
    return 1;
  }
  // Shown before the test for an empty result, so that the user learns why no question was kept.
  ShowSet(file, result, options, out);
  if (result.topics.empty()) {
    err << "quiztopics: " << file << ": no question could be kept; nothing written\n";
    return 1;
  }
  return WriteTopics(options, result.topics, out, err);
}

}  // namespace

// The arguments come without the program's name. Help and version are recognized only in first
// place, and whatever follows them is ignored.
int QuizTopicsMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "a command is needed");
  const std::string& command = args[0];
  if (command == "-h" || command == "--help" || command == "help") {
    out << kUsage;
    return 0;
  }
  if (command == "--version") {
    out << ProgramVersionLine("quiztopics") << "\n";
    return 0;
  }
  const bool import = command == "import" || command == "import-json";
  if (!import && command != "check" && command != "export")
    return Usage(err, "unknown command " + command);
  Options options;
  std::string error;
  // check takes the options of a trivia set because it tries out what import-json would do; import
  // reads finished sources and has nothing to choose from.
  const Accepts accepts{import, command == "import-json" || command == "check"};
  if (!ParseOptions(args, accepts, options, error)) return Usage(err, error);
  if (command == "check") return Check(options, out, err);
  if (command == "export") return Export(options, out, err);
  if (command == "import") return Import(options, out, err);
  return ImportJson(options, out, err);
}
