#include "tools/topics/quiztopics.h"

#include <cstring>
#include <memory>

#include "common/program_options.h"
#include "common/topic_file_check.h"
#include "tools/topics/cp437_text.h"
#include "tools/topics/open_trivia.h"
#include "tools/topics/tool_files.h"
#include "tools/topics/topic_source.h"

namespace {

constexpr const char* kUsage =
    "usage: quiztopics check FILE-or-DIR...\n"
    "       quiztopics export QUIZALMA.TOP DIR\n"
    "       quiztopics import DIR-or-FILE... -o QUIZALMA.TOP [--append] [--transliterate]\n"
    "       quiztopics import-json FILE.json -o QUIZALMA.TOP [--append] [--transliterate]"
    " [--verbose]\n"
    "       quiztopics --help | --version\n";

// Beyond this many problems a broken input only repeats itself.
constexpr size_t kProblemsShown = 200;

using TopicList = std::vector<std::unique_ptr<Topic>>;

struct Options {
  std::vector<std::string> inputs;
  std::string output;
  bool append = false, transliterate = false, verbose = false;
};

// "1 topic", "5 topics".
std::string Count(size_t n, const char* thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

int Usage(std::ostream& err, const std::string& why) {
  err << "quiztopics: " << why << "\n" << kUsage;
  return 2;
}

bool ParseOptions(const std::vector<std::string>& args, bool allowImport, Options& options,
                  std::string& error) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (allowImport && a == "-o") {
      if (i + 1 == args.size()) {
        error = "-o needs the topic file to write";
        return false;
      }
      options.output = args[++i];
    } else if (allowImport && a == "--append") {
      options.append = true;
    } else if (allowImport && a == "--transliterate") {
      options.transliterate = true;
    } else if (allowImport && a == "--verbose") {
      options.verbose = true;
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else {
      options.inputs.push_back(a);
    }
  }
  return true;
}

void ShowProblems(const std::vector<std::string>& problems, std::ostream& err) {
  for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) err << problems[i] << "\n";
  if (problems.size() > kProblemsShown)
    err << "... and " << problems.size() - kProblemsShown << " more problems\n";
}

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
  bool ok = true;
  for (const std::string& input : inputs) {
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

void CountTopics(const std::string& bytes, int& topics, int& questions) {
  topics = int(bytes.size() / TopicLayout::RecordSize);
  questions = 0;
  for (int k = 0; k < topics; ++k) {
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
  size_t before = problems.size();
  CheckTopicFile(path, bytes, problems);
  return problems.size() == before;
}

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
    const size_t before = problems.size();
    if (EndsWithNoCase(file, ".top")) {
      CheckTopicFile(file, bytes, problems);
      int topics = 0, questions = 0;
      CountTopics(bytes, topics, questions);
      if (problems.size() == before)
        out << file << ": ok, " << Count(size_t(topics), "topic") << ", "
            << Count(size_t(questions), "question") << "\n";
    } else if (EndsWithNoCase(file, ".json")) {
      OpenTriviaResult result;
      if (!ReadOpenTrivia(bytes, OpenTriviaOptions{options.transliterate}, result, error))
        problems.push_back(file + ": " + error);
      else
        out << file << ": " << OpenTriviaSummary(result) << ", "
            << Count(result.topics.size(), "topic") << "\n";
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
  if (!existing.empty()) {
    err << "quiztopics: " << directory
        << " already holds topic sources; export into a new or empty directory\n";
    return 1;
  }
  const int count = int(bytes.size() / TopicLayout::RecordSize);
  auto topic = std::make_unique<Topic>();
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

// Writes the new topics, behind the old ones with --append, as one new file.
int WriteTopics(const Options& options, const TopicList& topics, std::ostream& out,
                std::ostream& err) {
  std::string bytes;
  std::vector<std::string> problems;
  if (options.append && PathExists(options.output) &&
      !ReadTopicFile(options.output, bytes, problems)) {
    ShowProblems(problems, err);
    err << "quiztopics: nothing appended: " << options.output << " has problems\n";
    return 1;
  }
  const int existing = int(bytes.size() / TopicLayout::RecordSize);
  const int total = existing + int(topics.size());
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

int Import(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.inputs.empty()) return Usage(err, "import needs the sources to read");
  if (options.output.empty()) return Usage(err, "import needs -o with the topic file to write");
  std::vector<std::string> files, problems;
  bool ok = ExpandInputs(options.inputs, files, problems);
  if (ok && files.size() > size_t(kMaxTopicsInFile)) {
    err << "quiztopics: " << files.size() << " sources, a topic file holds at most "
        << kMaxTopicsInFile << " topics\n";
    return 1;
  }
  TopicList topics;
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
  OpenTriviaResult result;
  if (!ReadOpenTrivia(bytes, OpenTriviaOptions{options.transliterate}, result, error)) {
    err << "quiztopics: " << file << ": " << error << "\n";
    return 1;
  }
  if (options.verbose)
    for (const std::string& skipped : result.skipped) out << "skipped " << skipped << "\n";
  out << file << ": " << OpenTriviaSummary(result) << "\n";
  if (result.topics.empty()) {
    err << "quiztopics: " << file << ": no question could be kept; nothing written\n";
    return 1;
  }
  return WriteTopics(options, result.topics, out, err);
}

}  // namespace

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
  if (!ParseOptions(args, import, options, error)) return Usage(err, error);
  if (command == "check") return Check(options, out, err);
  if (command == "export") return Export(options, out, err);
  if (command == "import") return Import(options, out, err);
  return ImportJson(options, out, err);
}
